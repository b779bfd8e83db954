// The screenshot writer (the logical screen saved as a PNG named after the
// date and time) and the 24-bit BMP writer (header, then rows bottom-up as
// blue, green, red bytes padded to four bytes). Depends on core/datetime.h,
// core/game.h (graphics driver), core/filehelpers.h and platform (images,
// files).
#pragma once

#include <memory>

#include "platform/files.h"
#include "platform/image.h"
#include "platform/string.h"

// Grabs the logical screen and saves it as "YYYY-MM-DD HHNNSS screenshot.png"
// in folder (used as given, so it ends in a separator), or in the current
// folder when folder is "". 1 when the file was written.
int SaveScreenshot(const TString& folder);

// The picture at imagePath, saved as a BMP at bmpPath.
int ConvertImageToBMP(const TString& imagePath, const TString& bmpPath);
// Frame 0 of the image as a BMP; nothing is written when path cannot be
// opened.
int SaveImageBMP(const std::shared_ptr<platform::TImage>& image, const TString& path);
int WritePixmapBMP(platform::TStream& stream, const platform::TPixmap& pixmap);
