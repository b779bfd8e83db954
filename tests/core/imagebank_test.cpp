// Image bank and TGameImage: naming, keys, replacement, the fatal message for
// a missing name (logged), sizes and memory estimates.
#include "core/imagebank.h"

#include "core/gameimage.h"
#include "platform/files.h"
#include "support/servicefixture.h"

namespace {

using testsupport::FatalText;

// Adds nothing to TServiceTest; it only gives these tests their own suite name.
class ImageBankTest : public testsupport::TServiceTest {};

TEST_F(ImageBankTest, NamesComeFromTheFileOrTheKey) {
  WritePng("brick.png", 30, 20);
  WritePng("sky.jpg.png", 4, 4);
  WritePng("back.jpg", 8, 8);  // PNG bytes; the loader reads by content
  // The folder is passed without its last character, the separator. Create has to put it back, or
  // joining the path and a file name would go wrong.
  auto bank = TImageBank::Create(TempFolder().substr(0, TempFolder().size() - 1));
  EXPECT_EQ(bank->Path, TempFolder());

  // The three ways to get a key: a bare name gets ".png" added to find the file, a name with an
  // extension loses it in the key, and an explicit key replaces the file's name. All end up in
  // upper case.
  bank->Load(u"brick", u"", -1, 0);
  bank->Load(u"back.jpg", u"", -1, 0);
  bank->Load(u"brick.png", u"wall", -1, 1);
  ASSERT_TRUE(bank->Contains(u"BRICK"));
  ASSERT_TRUE(bank->Contains(u"BACK"));
  ASSERT_TRUE(bank->Contains(u"WALL"));
  EXPECT_EQ(bank->Find(u"Brick"), bank->Find(u"bRiCk"));
  EXPECT_EQ(bank->Find(u"wall")->midhandled, 1);
  EXPECT_EQ(bank->Find(u"brick")->midhandled, 0);
  EXPECT_EQ(bank->Find(u"brick")->image->HandleX(), 0.0f);
}

TEST_F(ImageBankTest, ALaterLoadUnderTheSameNameReplacesTheEarlier) {
  WritePng("a.png", 10, 10);
  WritePng("b.png", 20, 20);
  auto bank = TImageBank::Create(TempFolder());
  bank->Load(u"a", u"same", -1, 0);
  bank->Load(u"b", u"same", -1, 0);
  EXPECT_EQ(bank->Count(), 1);
  // Width 20 belongs to b.png, so the second picture won.
  EXPECT_EQ(bank->Find(u"same")->w, 20);
}

TEST_F(ImageBankTest, MissingNameIsFatalAndLogged) {
  auto bank = TImageBank::Create(TempFolder());
  // FindTImage is the quiet lookup: it returns null with no report, where Find is fatal.
  EXPECT_EQ(bank->FindTImage(u"ghost"), nullptr);
  EXPECT_EQ(platform::test::LastMessageBoxText(), u"");

  TString text = FatalText([&] { bank->Find(u"ghost"); });
  EXPECT_EQ(text, u"Image 'GHOST' was Not found in the ImageBank");
  TString log;
  ASSERT_TRUE(platform::ReadWholeText(TempFolder() + u"ErrorLog.txt", log));
  EXPECT_NE(log.find(u"Image 'GHOST' was Not found in the ImageBank"), TString::npos);

  // With the flag at 0, Find returns null and FatalText yields an empty text. The flag is global,
  // so it is set back to 1 afterwards.
  ReportMissingBankItems = 0;
  EXPECT_EQ(FatalText([&] { EXPECT_EQ(bank->Find(u"ghost"), nullptr); }), u"");
  ReportMissingBankItems = 1;
}

TEST_F(ImageBankTest, MissingFileIsFatalWithItsPath) {
  auto bank = TImageBank::Create(TempFolder());
  EXPECT_EQ(FatalText([&] { bank->Load(u"nothere", u"", -1, 0); }),
            u"Error loading bitmap " + TempFolder() + u"nothere.png");
}

TEST_F(ImageBankTest, SizesHalvesAndMemory) {
  // Halves are cut to whole numbers, so 31 x 21 gives 15 and 10. Video memory rounds each side up
  // to a power of two: 100 x 60 counts as 128 * 4 * 64 = 32768 bytes, against 100 * 4 * 60 = 24000
  // in main memory.
  struct Case {
    int w, h;
    float w2, h2;
    int vram;
  } cases[] = {{30, 20, 15, 10, 32 * 4 * 32}, {31, 21, 15, 10, 32 * 4 * 32}, {100, 60, 50, 30, 128 * 4 * 64}};
  for (const Case& c : cases) {
    WritePng("p.png", c.w, c.h);
    auto g = TGameImage::Create(TempPath("p.png"), -1, 0);
    EXPECT_EQ(g->name, u"P");
    EXPECT_EQ(g->w2, c.w2) << c.w;
    EXPECT_EQ(g->h2, c.h2) << c.h;
    EXPECT_EQ(g->CalcRAM(), c.w * 4 * c.h);
    EXPECT_EQ(g->CalcVRAM(), c.vram);
  }
}

TEST_F(ImageBankTest, AnimationStripsAndWrappedImages) {
  WritePng("strip.png", 40, 10);
  auto bank = TImageBank::Create(TempFolder());
  bank->LoadAnim(u"strip", 10, 10, 0, 4, -1, 1);
  auto g = bank->Find(u"STRIP");
  EXPECT_EQ(g->image->Frames(), 4);
  EXPECT_EQ(g->w, 10);
  EXPECT_EQ(g->midhandled, 1);

  // The given name keeps its case, unlike names made by loading, and the handle is 0 although the
  // strip was loaded midhandled.
  auto wrapped = TGameImage::CreateFromImage(g->image, u"keepCase", 0);
  EXPECT_EQ(wrapped->name, u"keepCase");
  EXPECT_EQ(wrapped->image->HandleX(), 0.0f);
}

}  // namespace
