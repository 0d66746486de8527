// Reading the BMP format, checked against its own header before it is decoded.
#pragma once

#include "vcl/backend/pixels.h"
#include "vcl/sysutils.h"

// The picture in FileName; an empty file gives an empty picture. Raises EFOpenError,
// EReadError, EInvalidGraphic, or Exception "Out of memory".
DecodedPicture ReadBmpFile(const String& FileName);
