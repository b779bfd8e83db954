// Data-folder and system queries and the small arithmetic helpers. On this
// system the folder rights are left to the private folder mode, the version
// name is the platform's, and there is no registry, DirectX or compositor.
// Depends on platform (system, display, strings).
#include "core/systeminfo.h"

#include <climits>
#include <cmath>
#include <cstdio>

#include "platform/display.h"
#include "platform/system.h"

// Answers system queries and holds the rounding, formatting and random-number helpers.
// BindCompositor sets this flag and DwmFlushIfComposited reads it, so flushing does nothing until
// binding has run. The DirectX version comes from two sources that GetDirectXVersion weighs
// against each other. RandRange and SeedRandom share a single state, so every caller draws from
// the same sequence.
int CompositionEnabled = 0;

TString GetSpecialFolder(int id) { return id == 0x23 ? platform::CommonAppDataFolder() : TString(); }

int GrantFolderAccess(const TString& path) { return SetFolderFullAccess(platform::ToBytes(path)); }

int SetFolderFullAccess(const std::string& path) {
  GrantGroupFolderAccess(path, "S-1-5-32-545");
  // Both grants are attempted, first for the built-in Users group and then for Everyone, but only
  // the second decides the result.
  return GrantGroupFolderAccess(path, "S-1-1-0") ? 1 : 0;
}

int GrantGroupFolderAccess(const std::string& path, const std::string& sid) {
  return platform::GrantFolderFullAccess(platform::FromBytes(path), platform::FromBytes(sid)) ? 1 : 0;
}

TString GetWindowsVersionName() { return platform::OSName(); }

TString DirectXVersionFromRegistry() {
  static const struct {
    const char16_t* Registry;
    const char16_t* Version;
  } kVersions[] = {
      {u"4.02.0095", u"1.0"},       {u"4.03.00.1096", u"2.0a"},   {u"4.04.00.0068", u"3.0"},
      {u"4.04.00.0069", u"3.0"},    {u"4.04.00.0070", u"3.0a"},   {u"4.05.00.0155", u"5.0"},
      {u"4.05.01.1600", u"5.0"},    {u"4.05.01.1998", u"5.2"},    {u"4.06.02.0436", u"6.1"},
      {u"4.06.03.0518", u"6.1a"},   {u"4.07.00.0700", u"7.0"},    {u"4.07.00.0716", u"7.0a"},
      {u"4.07.01.3000", u"7.1"},    {u"4.08.00.0400", u"8.0"},    {u"4.08.01.0810", u"8.1"},
      {u"4.08.01.0881", u"8.1"},    {u"4.08.01.0901", u"8.1a"},   {u"4.08.02.0134", u"8.2"},
      {u"4.09.0000.0900", u"9.0"},  {u"4.09.00.0900", u"9.0"},    {u"4.09.0000.0901", u"9.0a"},
      {u"4.09.00.0901", u"9.0a"},   {u"4.09.0000.0902", u"9.0b"}, {u"4.09.00.0902", u"9.0b"},
      {u"4.09.00.0903", u"9.0c"},   {u"4.09.0000.0903", u"9.0c"}, {u"4.09.00.0904", u"9.0c"},
      {u"4.09.0000.0904", u"9.0c"},
  };
  const TString value = platform::RegistryMachineString(u"SOFTWARE\\Microsoft\\DirectX", u"Version");
  for (const auto& v : kVersions) {
    // Only an exact match counts; a version text outside the table gives an empty string.
    if (value == v.Registry) return v.Version;
  }
  return TString();
}

TString ProbeD3DVersion() {
  TString found = u"0";
  // Counts upwards so that the highest version found wins; "0" means that none of the three was
  // found.
  for (int n = 10; n <= 12; ++n) {
    const TString num = platform::IntToText(n);
    if (platform::LibraryExports(u"d3d" + num + u".dll", u"D3D" + num + u"CreateDevice")) found = num;
  }
  return found;
}

TString GetDirectXVersion() {
  const TString r = DirectXVersionFromRegistry();
  const TString p = ProbeD3DVersion();
  // The probe wins whenever it found something, and the registry's answer is only the fallback.
  return p != u"0" ? p : r;
}

void BindCompositor() { CompositionEnabled = platform::CompositionEnabled() ? 1 : 0; }

void DwmFlushIfComposited() {
  if (CompositionEnabled == 1) platform::FlushCompositor();
}

int RoundToInt(float x) {
  // Halves go upwards, so 2.5 gives 3 and -2.5 gives -2. Adding in double keeps a float just under
  // 0.5 from being rounded up to 1.
  const double v = std::floor(static_cast<double>(x) + 0.5);
  // Only NaN differs from itself. It and the out-of-range values must be dealt with before the
  // cast, which is undefined for them.
  if (!(v == v)) return 0;
  if (v >= INT_MAX) return INT_MAX;
  if (v <= INT_MIN) return INT_MIN;
  return static_cast<int>(v);
}

double Distance(double x1, double y1, double x2, double y2) { return std::hypot(x2 - x1, y2 - y1); }

float RoundToDecimals(float x, int n) {
  const double m = std::trunc(std::pow(10.0, n));
  // A negative n truncates the factor to 0, which would divide by zero below, so x comes back
  // unchanged.
  if (m == 0) return x;
  const double sign = x > 0 ? 1.0 : (x < 0 ? -1.0 : 0.0);
  // Halves go away from zero, unlike in RoundToInt: -1.25 to one decimal is -12.5 - 0.5 = -13,
  // giving -1.3.
  return static_cast<float>(std::trunc(static_cast<double>(x) * m + 0.5 * sign) / m);
}

TString FormatNumber(double x, int decimals, int groupSize, int width) {
  if (decimals < 0) decimals = 0;
  char buf[512];
  // Four spare decimals are printed and then cut off, so digits are dropped rather than rounded:
  // 1.239 with two decimals gives 1.23.
  std::snprintf(buf, sizeof buf, "%.*f", decimals + 4, x);
  std::string text = buf;
  const size_t point = text.find('.');
  std::string whole = point == std::string::npos ? text : text.substr(0, point);
  std::string frac = point == std::string::npos ? std::string() : text.substr(point + 1, static_cast<size_t>(decimals));
  std::string sign;
  // The sign is set aside so that grouping counts digits only and never puts a comma right after
  // the minus.
  if (!whole.empty() && whole[0] == '-') {
    sign = "-";
    whole.erase(0, 1);
  }
  if (groupSize > 0) {
    std::string grouped;
    int count = 0;
    for (size_t i = whole.size(); i-- > 0;) {
      grouped.insert(grouped.begin(), whole[i]);
      if (++count % groupSize == 0 && i > 0) grouped.insert(grouped.begin(), ',');
    }
    whole = grouped;
  }
  std::string out = sign + whole;
  if (decimals > 0) out += "." + frac;
  if (width != 0) {
    // The width covers the whole part with its sign and commas; the point and decimals come on
    // top. With width 6, two decimals and groups of three, 1234.5 becomes "1,234.50", padded to 9
    // characters. Width 0 means no padding and no limit.
    const size_t field = static_cast<size_t>(decimals > 0 ? width + decimals + 1 : width);
    if (out.size() > field) out = "Error";
    while (out.size() < field) out.insert(out.begin(), ' ');
  }
  return platform::FromBytes(out);
}

namespace {
unsigned g_randState = 1;
}

int RandRange(int a, int b) {
  // Unsigned arithmetic, so overflow wraps as intended. From the initial state 1, RandRange(1, 6)
  // gets 1103527590, halves it to 551763795, takes remainder 3 and returns 4.
  g_randState = g_randState * 1103515245u + 12345u;
  const long long span = static_cast<long long>(b) - a + 1;
  // A reversed range returns a, though the state has already moved on.
  if (span <= 0) return a;
  return static_cast<int>(a + static_cast<long long>((g_randState >> 1) % static_cast<unsigned long long>(span)));
}

void SeedRandom(int seed) { g_randState = static_cast<unsigned>(seed); }

void PrintGraphicsModes() {
  const auto modes = platform::DisplayModes();
  for (size_t i = 0; i < modes.size(); ++i) {
    const auto& m = modes[i];
    platform::PrintLine(platform::IntToText(static_cast<long long>(i)) + u" Width: " + platform::IntToText(m.Width) +
                        u" Height: " + platform::IntToText(m.Height) + u" Depth: " + platform::IntToText(m.Depth) +
                        u" Hertz: " + platform::IntToText(m.Hertz));
  }
}

void WaitVerticalBlankDX7() {}
