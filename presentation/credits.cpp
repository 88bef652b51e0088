#include "presentation/credits.h"

#include <string>

#ifndef SPADES_VERSION
#define SPADES_VERSION "0.0.0"
#endif

namespace {

constexpr const char* kMitPermission =
    "Permission is hereby granted, free of charge, to any person obtaining a copy of this "
    "software and associated documentation files (the \"Software\"), to deal in the Software "
    "without restriction, including without limitation the rights to use, copy, modify, "
    "merge, publish, distribute, sublicense, and/or sell copies of the Software, and to "
    "permit persons to whom the Software is furnished to do so, subject to the following "
    "conditions: The above copyright notice and this permission notice shall be included in "
    "all copies or substantial portions of the Software. THE SOFTWARE IS PROVIDED \"AS IS\", "
    "WITHOUT WARRANTY OF ANY KIND, EXPRESS OR IMPLIED, INCLUDING BUT NOT LIMITED TO THE "
    "WARRANTIES OF MERCHANTABILITY, FITNESS FOR A PARTICULAR PURPOSE AND NONINFRINGEMENT. IN "
    "NO EVENT SHALL THE AUTHORS OR COPYRIGHT HOLDERS BE LIABLE FOR ANY CLAIM, DAMAGES OR "
    "OTHER LIABILITY, WHETHER IN AN ACTION OF CONTRACT, TORT OR OTHERWISE, ARISING FROM, OUT "
    "OF OR IN CONNECTION WITH THE SOFTWARE OR THE USE OR OTHER DEALINGS IN THE SOFTWARE.";

constexpr const char* kZlibLicence =
    "This software is provided 'as-is', without any express or implied warranty. In no event "
    "will the authors be held liable for any damages arising from the use of this software. "
    "Permission is granted to anyone to use this software for any purpose, including "
    "commercial applications, and to alter it and redistribute it freely, subject to the "
    "following restrictions: 1. The origin of this software must not be misrepresented; you "
    "must not claim that you wrote the original software. If you use this software in a "
    "product, an acknowledgment in the product documentation would be appreciated but is not "
    "required. 2. Altered source versions must be plainly marked as such, and must not be "
    "misrepresented as being the original software. 3. This notice may not be removed or "
    "altered from any source distribution.";

constexpr const char* kLibpngLicence =
    "The software is supplied \"as is\", without warranty of any kind, express or implied, "
    "including, without limitation, the warranties of merchantability, fitness for a "
    "particular purpose, title, and non-infringement. In no event shall the Copyright owners, "
    "or anyone distributing the software, be liable for any damages or other liability, "
    "whether in contract, tort or otherwise, arising from, out of, or in connection with the "
    "software, or the use or other dealings in the software, even if advised of the "
    "possibility of such damage. Permission is hereby granted to use, copy, modify, and "
    "distribute this software, or portions hereof, for any purpose, without fee, subject to "
    "the following restrictions: 1. The origin of this software must not be misrepresented; "
    "you must not claim that you wrote the original software. If you use this software in a "
    "product, an acknowledgment in the product documentation would be appreciated, but is not "
    "required. 2. Altered source versions must be plainly marked as such, and must not be "
    "misrepresented as being the original software. 3. This Copyright notice may not be "
    "removed or altered from any source or altered source distribution.";

constexpr const char* kVeraLicence =
    "Permission is hereby granted, free of charge, to any person obtaining a copy of the "
    "fonts accompanying this license (\"Fonts\") and associated documentation files (the "
    "\"Font Software\"), to reproduce and distribute the Font Software, including without "
    "limitation the rights to use, copy, merge, publish, distribute, and/or sell copies of "
    "the Font Software, and to permit persons to whom the Font Software is furnished to do "
    "so, subject to the following conditions: The above copyright and trademark notices and "
    "this permission notice shall be included in all copies of one or more of the Font "
    "Software typefaces. The Font Software may be modified, altered, or added to, and in "
    "particular the designs of glyphs or characters in the Fonts may be modified and "
    "additional glyphs or characters may be added to the Fonts, only if the fonts are renamed "
    "to names not containing either the words \"Bitstream\" or the word \"Vera\". This "
    "License becomes null and void to the extent applicable to Fonts or Font Software that "
    "has been modified and is distributed under the \"Bitstream Vera\" names. The Font "
    "Software may be sold as part of a larger software package but no copy of one or more of "
    "the Font Software typefaces may be sold by itself. THE FONT SOFTWARE IS PROVIDED \"AS "
    "IS\", WITHOUT WARRANTY OF ANY KIND, EXPRESS OR IMPLIED, INCLUDING BUT NOT LIMITED TO ANY "
    "WARRANTIES OF MERCHANTABILITY, FITNESS FOR A PARTICULAR PURPOSE AND NONINFRINGEMENT OF "
    "COPYRIGHT, PATENT, TRADEMARK, OR OTHER RIGHT. IN NO EVENT SHALL BITSTREAM OR THE GNOME "
    "FOUNDATION BE LIABLE FOR ANY CLAIM, DAMAGES OR OTHER LIABILITY, INCLUDING ANY GENERAL, "
    "SPECIAL, INDIRECT, INCIDENTAL, OR CONSEQUENTIAL DAMAGES, WHETHER IN AN ACTION OF "
    "CONTRACT, TORT OR OTHERWISE, ARISING FROM, OUT OF THE USE OR INABILITY TO USE THE FONT "
    "SOFTWARE OR FROM OTHER DEALINGS IN THE FONT SOFTWARE. Except as contained in this "
    "notice, the names of Gnome, the Gnome Foundation, and Bitstream Inc., shall not be used "
    "in advertising or otherwise to promote the sale, use or other dealings in this Font "
    "Software without prior written authorization from the Gnome Foundation or Bitstream "
    "Inc., respectively.";

}  // namespace

std::vector<HowToPlaySection> CreditsSections() {
  return {
      {"Spade Table", std::string("Version ") + SPADES_VERSION +
                          ". Copyright (c) 2026 The Spade Table authors. Released under the "
                          "MIT licence:"},
      {"The MIT licence", kMitPermission},
      {"Built with",
       "The game is built with the libraries and the font below, each under its own licence. "
       "The web page carries all of them; the desktop game links the libraries of the system "
       "and draws its text in the DejaVu fonts installed with it."},
      {"DejaVu fonts",
       "Copyright (c) 2003 by Bitstream, Inc. All Rights Reserved. Bitstream Vera is a "
       "trademark of Bitstream, Inc. DejaVu changes are in the public domain. Used under the "
       "Bitstream Vera licence:"},
      {"The Bitstream Vera licence", kVeraLicence},
      {"SDL2",
       "Simple DirectMedia Layer 2.26. Copyright (C) 1997-2023 Sam Lantinga. Under the "
       "zlib licence (below)."},
      {"SDL2_ttf", "Copyright (C) 1997-2022 Sam Lantinga. Under the zlib licence (below)."},
      {"SDL2_mixer", "Copyright (C) 1997-2022 Sam Lantinga. Under the zlib licence (below)."},
      {"zlib", "Copyright (C) 1995-2022 Jean-loup Gailly and Mark Adler. Under the zlib licence:"},
      {"The zlib licence", kZlibLicence},
      {"FreeType",
       "Portions of this software are copyright (c) 2022 The FreeType Project "
       "(www.freetype.org). All rights reserved. Used under the FreeType License "
       "(FTL)."},
      {"libpng",
       "Copyright (c) 1995-2022 The PNG Reference Library Authors. Copyright (c) "
       "2018-2022 Cosmin Truta. Copyright (c) 2000-2002, 2004, 2006-2018 Glenn "
       "Randers-Pehrson. Copyright (c) 1996-1997 Andreas Dilger. Copyright (c) "
       "1995-1996 Guy Eric Schalnat, Group 42, Inc. Under the PNG Reference Library "
       "License version 2:"},
      {"The libpng licence", kLibpngLicence},
      {"pixman",
       "Copyright 1987, 1988, 1989, 1998 The Open Group; 1987, 1988, 1989 Digital "
       "Equipment Corporation; 1999, 2004, 2008 Keith Packard; 2004-2010 Red Hat, "
       "Inc.; and the other authors named in its source. Under the MIT licence "
       "(above)."},
      {"cairo",
       "Copyright (c) 2002 University of Southern California; 2005 Red Hat, Inc.; and "
       "the other authors named in its source. Used under the Mozilla Public License "
       "1.1 (it is also offered under the GNU LGPL 2.1); its source is Debian's cairo "
       "1.16.0 source package, unchanged."},
      {"Fontconfig",
       "Copyright (c) Keith Packard, Red Hat, Inc. and the other authors named in "
       "its source. Under its MIT-style licence; the desktop game links it to "
       "find its font."},
      {"SQLite",
       "The author disclaims copyright to this source code. In place of a legal "
       "notice, here is a blessing: May you do good and not evil. May you find "
       "forgiveness for yourself and forgive others. May you share freely, never "
       "taking more than you give."},
  };
}
