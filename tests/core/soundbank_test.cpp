// Sound bank and TGameSound: naming, pitch and volume, keys and the fatal
// message for a missing name.
#include "core/soundbank.h"

#include "support/servicefixture.h"

namespace {

using testsupport::FatalText;

// Loads a small WAV file into a sound bank and checks the keys, the stored settings and the fatal
// messages. Keys are held in upper case, and lookups ignore case.
class SoundBankTest : public testsupport::TServiceTest {};

TEST_F(SoundBankTest, LoadsWithDefaultExtensionPitchVolumeAndKey) {
  WriteWav("click.wav", 100);
  auto bank = TSoundBank::Create(TempFolder());
  // With an empty key the file name becomes the key, and a missing extension is filled in as .wav.
  bank->Load(u"click", 1.5f, 0.25f, u"", 0);
  bank->Load(u"click.wav", 1.0f, 1.0f, u"Other", 0);
  auto s = bank->Find(u"Click");
  ASSERT_TRUE(s && s->sound);
  EXPECT_EQ(s->name, u"CLICK");
  EXPECT_FLOAT_EQ(s->pitch, 1.5f);
  EXPECT_FLOAT_EQ(s->volume, 0.25f);
  EXPECT_TRUE(bank->Contains(u"OTHER"));
}

TEST_F(SoundBankTest, MissingNameAndMissingFileAreFatal) {
  auto bank = TSoundBank::Create(TempFolder());
  // Find reports the upper-case key, while Load reports the path with the name as it was given.
  EXPECT_EQ(FatalText([&] { bank->Find(u"bang"); }), u"Sound 'BANG' was not found in the SoundBank");
  EXPECT_EQ(FatalText([&] { bank->Load(u"bang", 1, 1, u"", 0); }),
            u"Error loading sample " + TempFolder() + u"bang.wav");
}

TEST_F(SoundBankTest, MediaNamesDropFolderAndExtension) {
  EXPECT_EQ(MediaNameFromPath(u"Data/sound/ButtonClick.wav"), u"BUTTONCLICK");
  // Only the last extension is dropped, so a.b.wav keeps its first dot.
  EXPECT_EQ(MediaNameFromPath(u"Data\\sound\\a.b.wav"), u"A.B");
  EXPECT_EQ(MediaNameFromPath(u"plain"), u"PLAIN");
}

}  // namespace
