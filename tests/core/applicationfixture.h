// TApplicationTest, the fixture for tests of the application object: a
// headless platform with a temporary common data folder, a fresh Game whose
// shared folder is set ("Tessaly/Quillomar/" below the temporary folder) and
// whose timing runs at 5 ms a tick on the manual clock; fatal reports throw
// TProcessEnd.
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "core/errors.h"
#include "core/fixedratelogic.h"
#include "core/game.h"
#include "core/inifile.h"
#include "core/keys.h"
#include "platform/files.h"
#include "platform/system.h"
#include "platform/testing.h"
#include "support/headless.h"

class TApplicationTest : public testsupport::THeadlessTest {
 protected:
  void SetUp() override {
    THeadlessTest::SetUp();
    ErrorsInGameBox = 0;
    Delta = 1.0f;
    FlushKeysOwn();
    Game = std::make_shared<TGame>();
    Game->SetSubPathWrapper(u"Tessaly/Quillomar", 1);
    Game->FixedRateLogic->Create();
    Game->FixedRateLogic->Init();
  }
  void TearDown() override {
    Game.reset();
    THeadlessTest::TearDown();
  }

  // The settings file of this test program ("test_core.ini").
  TString IniPath() const { return Game->SubPath + platform::PathBaseName(platform::ProgramPath()) + u".ini"; }
  void MakeSharedFolder() const { ASSERT_TRUE(platform::MakeFolder(Game->SubPath, true)); }

  static std::string ReadBytes(const TString& path) {
    std::ifstream in(platform::ToUtf8(path), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }
  static void WriteBytes(const TString& path, const std::string& bytes) {
    std::ofstream out(platform::ToUtf8(path), std::ios::binary | std::ios::trunc);
    out << bytes;
  }
  static bool Exists(const TString& path) { return platform::PathKind(path) != platform::PATH_NONE; }
  // True when no temporary file of a save of path ("<name>.tmp...") is left
  // beside it.
  static bool NoTemporaryBeside(const TString& path) {
    const std::string p = platform::ToUtf8(path);
    const size_t slash = p.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : p.substr(0, slash + 1);
    const std::string stem = p.substr(slash == std::string::npos ? 0 : slash + 1) + ".tmp";
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(folder, ec)) {
      if (e.path().filename().string().rfind(stem, 0) == 0) return false;
    }
    return true;
  }
};
