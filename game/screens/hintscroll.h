// THintScroll (global HintScroll): the parchment scroll that shows one hint
// page over the level (a bonus tool at the start of levels 1 to 8, the full
// gauge, the few bricks left, the Hint button after 20 seconds without a
// match), each at most once per profile. It unrolls, waits for a click, Enter,
// Space or OK, rolls up and releases its page. It is never the current
// screen: the in-game screen runs its Logic and Draw.
// Depends on core (screen, game, audio, banks, pointer, keys, text table,
// timing), the toolkit's animation, menu, buttons and text drawing, and the
// parchment drawing.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "core/screen.h"
#include "game/screens/screens.h"

class TAnimation;
class TGameImage;
class TGameSound;

class THintScroll : public TScreen {
 public:
  int Active = 0;                                              // 1 from Show until the scroll has rolled up
  int MouseState = 0;                                          // the framework's pointer was on when the scroll opened
  std::shared_ptr<TGameSound> ActivateSound, DeactivateSound;  // "scroll" once a page is loaded
  std::shared_ptr<TAnimation> FadeIn, FadeOut;                 // stay empty: Unroll serves both ways
  TString file;                                                // the page's name
  std::shared_ptr<TAnimation> Unroll;                          // 375 ms, reversed for the roll-up
  std::shared_ptr<TGameImage> ScrollTop, ScrollBottom;
  int Hint = -1;       // number of the page's texts in the text table
  TString HeaderText;  // regions above 1 only
  std::vector<TString> Text;
  int PageWidth = 260;
  int TotalLines = 0;
  float BodyTextScale = 0;

  int Kill() override;
  // 1 in the tick in which the scroll has closed, else 0.
  int Logic() override;
  // 0 while inactive.
  int Draw() override;

  // "hint" comes from "localised/", every other page from "hints/". Refused
  // while a page is open: that page stays.
  virtual int LoadSpecial(const TString& page, int hint);
  virtual int SetText();
  virtual int RollUp();
  // Refused while a page is open.
  virtual int Show(int playSound);
  // Closes the scroll and releases its page; a page waiting behind it opens.
  virtual int Hide();

  // The page once per profile, in the profile's hint slot numbered as the
  // page's texts: opened at once when the scroll is free, else it waits
  // until the open page has closed. The profile records it as it opens. 1
  // when it opened now.
  int ShowOnce(const TString& page, int hint);

 private:
  // Pages waiting for the open one (page, hint), first come first.
  std::vector<std::pair<TString, int>> Waiting;
  // The first waiting page the profile has not seen, opened; false if none.
  bool OpenWaitingPage();
};
