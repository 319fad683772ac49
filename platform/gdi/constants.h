// Numbers of the drawing interface, as the window system numbers them: pen and brush
// styles, hatch patterns, mix modes, raster operations, stock objects, device capabilities.
#pragma once

#include <cstdint>

namespace zintar::platform::gdi {

enum PenStyle : int {
  kPsSolid = 0,
  kPsDash = 1,
  kPsDot = 2,
  kPsDashDot = 3,
  kPsDashDotDot = 4,
  kPsNull = 5,
  kPsInsideFrame = 6,
};

enum BrushStyle : int { kBsSolid = 0, kBsNull = 1, kBsHatched = 2, kBsPattern = 3 };

enum HatchStyle : int {
  kHsHorizontal = 0,
  kHsVertical = 1,
  kHsFDiagonal = 2,  // top left to bottom right
  kHsBDiagonal = 3,  // bottom left to top right
  kHsCross = 4,
  kHsDiagCross = 5,
};

enum BkMode : int { kTransparent = 1, kOpaque = 2 };

// Mix modes of pens and brushes (value - 1 is the truth table over pen and destination).
enum Rop2 : int {
  kR2Black = 1,
  kR2NotMergePen = 2,
  kR2MaskNotPen = 3,
  kR2NotCopyPen = 4,
  kR2MaskPenNot = 5,
  kR2Not = 6,
  kR2XorPen = 7,
  kR2NotMaskPen = 8,
  kR2MaskPen = 9,
  kR2NotXorPen = 10,
  kR2Nop = 11,
  kR2MergeNotPen = 12,
  kR2CopyPen = 13,
  kR2MergePenNot = 14,
  kR2MergePen = 15,
  kR2White = 16,
};

// Raster operations of block transfers: bits 16..23 are the truth table over pattern,
// source and destination.
enum Rop3 : uint32_t {
  kSrcCopy = 0x00CC0020,
  kSrcPaint = 0x00EE0086,
  kSrcAnd = 0x008800C6,
  kSrcInvert = 0x00660046,
  kSrcErase = 0x00440328,
  kNotSrcCopy = 0x00330008,
  kNotSrcErase = 0x001100A6,
  kMergeCopy = 0x00C000CA,
  kMergePaint = 0x00BB0226,
  kPatCopy = 0x00F00021,
  kPatPaint = 0x00FB0A09,
  kPatInvert = 0x005A0049,
  kDstInvert = 0x00550009,
  kBlackness = 0x00000042,
  kWhiteness = 0x00FF0062,
};

enum StretchMode : int { kBlackOnWhite = 1, kWhiteOnBlack = 2, kColorOnColor = 3 };

enum MapMode : int { kMmText = 1, kMmIsotropic = 7, kMmAnisotropic = 8 };

enum TextAlign : int {
  kTaUpdateCp = 1,
  kTaRight = 2,
  kTaCenter = 6,
  kTaBottom = 8,
  kTaBaseline = 24,
};

enum StockObject : int {
  kWhiteBrush = 0,
  kLtGrayBrush = 1,
  kGrayBrush = 2,
  kDkGrayBrush = 3,
  kBlackBrush = 4,
  kNullBrush = 5,
  kWhitePen = 6,
  kBlackPen = 7,
  kNullPen = 8,
  kOemFixedFont = 10,
  kAnsiFixedFont = 11,
  kAnsiVarFont = 12,
  kSystemFont = 13,
  kDeviceDefaultFont = 14,
  kDefaultPalette = 15,
  kSystemFixedFont = 16,
  kStockCount = 17,
};

enum DeviceCap : int {
  kHorzSize = 4,   // millimetres
  kVertSize = 6,
  kHorzRes = 8,    // pixels
  kVertRes = 10,
  kBitsPixel = 12,
  kPlanes = 14,
  kNumColors = 24,
  kRasterCaps = 38,
  kLogPixelsX = 88,
  kLogPixelsY = 90,
  kSizePalette = 104,
  kNumReserved = 106,
};

enum FloodType : int { kFloodBorder = 0, kFloodSurface = 1 };

}  // namespace zintar::platform::gdi
