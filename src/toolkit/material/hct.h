#pragma once

#include "toolkit/painting/color.h"

namespace brevane::toolkit {

// A colour by hue, chroma (from the CAM16 appearance model under standard
// viewing conditions) and tone (CIE L*), the space Material derives its
// palettes in.
class Hct {
public:
    static Hct fromColor(Color color);
    // The closest displayable colour to the hue, chroma and tone: the tone is
    // kept, chroma is reduced until the colour fits sRGB.
    static Hct from(double hue, double chroma, double tone);

    double hue() const { return m_hue; }
    double chroma() const { return m_chroma; }
    double tone() const { return m_tone; }
    Color toColor() const { return m_color; }

    // CIE L* of a colour and the grey of an L*.
    static double lstarFromColor(Color color);
    static Color colorFromLstar(double lstar);

private:
    double m_hue = 0, m_chroma = 0, m_tone = 0;
    Color m_color;
};

// The tones of one hue and chroma.
class TonalPalette {
public:
    TonalPalette(double hue, double chroma) : m_hue(hue), m_chroma(chroma) {}
    static TonalPalette of(Color color);
    Color tone(double t) const { return Hct::from(m_hue, m_chroma, t).toColor(); }
    double hue() const { return m_hue; }
    double chroma() const { return m_chroma; }

private:
    double m_hue, m_chroma;
};

} // namespace brevane::toolkit
