// TInstructionsScreen (global InstructionsScreen): the explaining picture with
// four small animated demonstrations on board cells (a line of three, the
// same on bricks, two munchkins freed, a diagonal swap beside the gauge's
// pictures), all in step on one repeating four-phase animation. A click,
// Enter, Space or OK leaves for Destination, which the opener sets.
// Depends on core (screen, game, fade, banks, pointer, timing), the toolkit's
// animation, menu, particles and text drawing, the board's cells and gems.
#pragma once

#include <memory>
#include <vector>

#include "core/screen.h"
#include "game/screens/screens.h"

class TAnimation;
class TGameImage;
class TParticle;

class TInstructionsScreen : public TScreen {
 public:
  std::shared_ptr<TAnimation> Anim1;  // the demonstrations' cycle
  float MunchkinCounter = 0;          // ticks
  float MunchkinLength = 1500;        // Load sets the ticks of 1500 ms
  std::vector<TString> Text;          // a regional text panel's lines
  int PageWidth = 290;
  int TotalLines = 0;
  float fontScale = 1;

  int Load() override;
  int Start() override;
  int Kill() override;
  int Logic() override;
  int Draw() override;
  int SetEscDestination() override;

  virtual int ManageMunchkins();
  virtual int Close();
  virtual int OutputText(int x, int y);
  virtual int DrawCells(int x, int y, int mode);
  virtual int DrawRing(int x, int y);
  virtual int MakeMunchkin(int x, int y, int colour);

 private:
  // Bank pictures the demonstrations draw; taken in Load, dropped in Kill.
  std::shared_ptr<TGameImage> GemsImage, CursorImage, RingImage, BrickPieceImage, XInactiveImage, XActive2Image;
  // What the shared brick and munchkin lists held on arrival (a level left
  // open behind the pause menu): the demonstrations use those lists, and
  // the screen that opened this one gets its particles back.
  std::vector<std::shared_ptr<TParticle>> KeptBrickParticles, KeptMunchkinParticles;

  // The line bursts: twelve brick pieces fly and two munchkins are freed.
  void Burst();
  // The four demonstrations in the current phase.
  void DrawDemos();
};
