// TMenu: an ordered list of buttons built from picture names, laid out
// (stacked, in a row, in pairs, centred on the screen, scaled about a point),
// managed and drawn together, answering by name which button was clicked or
// is under the pointer in the current tick. Button names are upper case and
// every look-up upper-cases the name asked for. Depends on core (game, sounds,
// fade, pointer, file helpers), platform lists and the toolkit's button.
#pragma once

#include <memory>

#include "platform/list.h"
#include "platform/string.h"
#include "toolkit/button.h"

class TGameSound;

class TMenu : public TList<std::shared_ptr<TButton>> {
 public:
  virtual ~TMenu() = default;

  float x = 0, y = 0;
  float OX = 0, OY = 0;
  int w = 0, h = 0;
  TString MouseOverName;
  TString ClickedName;
  std::shared_ptr<TGameSound> SoundMouseOver, SoundClick;  // shared by every button made here
  int NextY = 0;                                           // y of the next button added
  int Gap = 0;                                             // added below each button
  int AddGap = 0;
  int NoSound = 0;
  int Shadow = 0;  // shadow settings given to new buttons
  float ShadowX = 3.0f, ShadowY = 3.0f;
  float ShadowAlpha = 0.5f;
  int ClearClickedName = 1;
  int ClearMouseOverName = 0;
  int AcceptInput = 1;

  static std::shared_ptr<TMenu> Create(const TString& soundMouseOver, const TString& soundClick, float x, float y,
                                       int gap);
  virtual void Init(const TString& soundMouseOver, const TString& soundClick, float x, float y, int gap);
  virtual void Kill();
  virtual void SetButtonCaptionRoundCoords(int flag, int flagX, int flagY);
  // For buttons added afterwards.
  virtual void SetShadow(int on, float sx, float sy, float alpha);
  virtual void ChangeShadow(int on, float sx, float sy, float alpha);
  virtual void SetAlpha(float a);
  // For the buttons already there.
  virtual void ResetShadow(int on, float sx, float sy, float alpha);
  virtual std::shared_ptr<TButton> AddNew(const TString& fileName, const TString& mouseOverFileName,
                                          const TString& buttonName, int frameWidth, int frameHeight, int frames);
  // Centred on the screen at NextY; NextY and h stay as they were.
  virtual std::shared_ptr<TButton> DoAddNew(const TString& fileName, const TString& mouseOverFileName,
                                            const TString& buttonName, int frameWidth, int frameHeight, int frames);
  virtual void RemoveButton(const TString& name);
  virtual void IncreaseHeight(const std::shared_ptr<TButton>& button);
  // Mouse-over picture fileName + "MO".
  virtual std::shared_ptr<TButton> AddQuick(const TString& fileName, const TString& buttonName);
  // As AddQuick, with fileName + "_disabled" and fileName + "_down" (200 ms)
  // when those files exist.
  virtual std::shared_ptr<TButton> AddQuickAuto(const TString& fileName, const TString& buttonName);
  // Two buttons on one line, the second gap pixels right of the first.
  virtual void AddPair(const TString& fileName1, const TString& fileName2, int gap, const TString& prefix);
  virtual std::shared_ptr<TButton> FindButton(const TString& name);
  virtual void StoreOriginalCoords();
  virtual void SetX(float nx);
  virtual void SetY(float ny);
  virtual void SetPairX(const TString& name1, const TString& name2, float nx);
  // The stored layout scaled about the menu's corner.
  virtual void ScaleMenu(float sx, float sy);
  virtual void CalcCoords();
  virtual void CalcLeft();
  virtual void CalcTop();
  virtual int CalcWidth();
  virtual int CalcHeight();
  virtual void CentreHoriz();
  virtual void CentreVert();
  virtual void Centre();
  virtual void MakeColumn(int gap);
  virtual void MakeRow(int gap);
  virtual void ClearStates();
  virtual void ClearScale();
  virtual void ClearGlow();
  virtual void ClearMouseClick();
  virtual void ClearMouseOver();
  virtual int Clicked(const TString& name);
  virtual int MouseOver(const TString& name);
  virtual int ManageNoSound(float offX, float offY);
  virtual void Precache();
  // 1 when the buttons were managed.
  virtual int Manage(float offX, float offY);
  virtual void ManageFixedGlowOnly();
  virtual void ManageScaleOnMO();
  virtual void Draw(float offX, float offY);
};
