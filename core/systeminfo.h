// Data-folder and system queries: the common application data folder, the
// (no-op) folder rights, the system's version name, the DirectX version, the
// desktop compositor; and the small arithmetic and formatting routines of
// the same group. Depends on platform (system, display).
#pragma once

#include "platform/string.h"

extern int CompositionEnabled;

// The common application data folder (shell id 0x23) with a trailing
// separator; "" when there is none.
TString GetSpecialFolder(int id);
// Folders are created private to the user, so nothing is granted: 1.
int GrantFolderAccess(const TString& path);
int SetFolderFullAccess(const std::string& path);
int GrantGroupFolderAccess(const std::string& path, const std::string& sid);
TString GetWindowsVersionName();
TString GetDirectXVersion();
TString DirectXVersionFromRegistry();
TString ProbeD3DVersion();
// Binds the compositor once and records CompositionEnabled.
void BindCompositor();
void DwmFlushIfComposited();

int RoundToInt(float x);
double Distance(double x1, double y1, double x2, double y2);
float RoundToDecimals(float x, int n);
TString FormatNumber(double x, int decimals, int groupSize, int width);
int RandRange(int a, int b);
void SeedRandom(int seed);
void PrintGraphicsModes();
void WaitVerticalBlankDX7();
