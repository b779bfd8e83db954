// The entry of every test program: the headless environment is set here,
// so a suite run straight from the shell behaves as it does under CTest.
// Values already in the environment win.
#include <gtest/gtest.h>
#include <stdlib.h>

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_RENDER_DRIVER", "software", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("ALSOFT_DRIVERS", "null", 0);
  setenv("ALSOFT_LOGLEVEL", "0", 0);
  setenv("QUILLOMAR_DATA", QUILLOMAR_DATA_DIR, 0);
  setenv("QUILLOMAR_SOURCE", QUILLOMAR_SOURCE_DIR, 0);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
