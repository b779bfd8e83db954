// Shared declarations of the data generator: the job list, output helpers
// and the art pieces that several pictures reuse (gems, buttons, panels).
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "gfx.h"

namespace gen {

// Every output file is one job; jobs run on worker threads in any order and
// must only depend on their own fixed seed.
void addJob(const std::string& name, std::function<void()> fn);
void savePng(const std::string& rel, const Img& im);
void saveJpg(const std::string& rel, const Img& im, int quality = 90);
void saveBytes(const std::string& rel, const std::vector<uint8_t>& bytes);
// Pictures kept for the contact sheets and screen compositions.
bool keepingPictures();
Img keptPicture(const std::string& rel);
std::map<std::string, Img> allKept();
// A picture whose layout breaks one of its own rules: reported, and the run
// ends with a failure.
void reportFault(const std::string& message);

void registerBoardArt();
void registerScreenArt();
void registerAudio();
void makeContactSheets(const std::string& dir);
void makeScreenshots(const std::string& dir);
// The screen compositions, drawn by the screens' own art (dir exists).
void makeScreenshotsImpl(const std::string& dir);

// The seven gem colours (index 1..7), shared by gems, munchkins, shards, chains.
Col gemColour(int type);
// A gem picture of 50 x 50 at animation phase t (0..1); types 1..14.
Img gemPicture(int type, float t = 0, float glint = 0);
// A bonus gem's symbol drawn at any size, for hint pages.
Img bonusIcon(int type, int size, float t = 0);
// A munchkin creature (no gem) of size s, frame phase t; pose 0 sit, 1 fall, 2 run.
Img munchkinPicture(int colour, int size, float t, int pose);

// Board pieces for illustrations: "brick", "vines", "pane", "chain" (colour c), "lock".
Img boardPiece(const std::string& name, int c = 1);
// The diagonal gauge picture: 0 empty, 1 lit, 2 full.
Img gaugeImage(int state);

// Parchment panel with a soft edge and border, for dialogs and pages.
Img parchment(int w, int h, uint32_t seed, bool border = true);
// A button picture with its word; hover = the mouse-over variant.
Img buttonPicture(const std::string& word, int w, int h, bool hover, int style = 0);
TextStyle headingStyle(float size);
TextStyle inkStyle(float size);

// Landscape painter shared by the chapter backgrounds and pictures.
Img chapterScene(int chapter, int w, int h, bool busy);

}  // namespace gen
