#pragma once

#include <QString>

// The font configuration that a step of the guide's build reads. Qt asks fontconfig for its
// fonts, and fontconfig reads the machine's configuration unless told of another; a step given
// the build's own configuration (GuideFonts.conf.in) sees the fonts that configuration offers and
// chooses by its rules alone, whatever the machine or the caller's environment prefers.
class FontConfiguration {
public:
    // Makes the file the only font configuration this process reads. Called before the
    // application object is made, which is when Qt first asks for fonts.
    static void UseOnly(const QString& file);
};
