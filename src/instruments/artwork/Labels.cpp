/*
 * Names the degrees of a key's scale and draws text with a shadow.
 */
#include "instruments/artwork/Labels.h"

#include "controls/painting/Drawing.h"
#include "music/keys/Key.h"

#include <array>

namespace velkora {

std::vector<tScaleDegreeLabel> ScaleDegreeLabels(const tKey& aKey)
{
    static constexpr std::array cMajorSteps = {0, 2, 4, 5, 7, 9, 11};
    static constexpr std::array cMinorSteps = {0, 2, 3, 5, 7, 8, 10};
    // Indexed by semitones above the root, not by degree. In a minor key on tone 57 the third step
    // is 3, which gives tone 60 and "bIII".
    static constexpr std::array cNumerals = {"I",  "bII", "II",  "bIII", "III",  "IV",
                                             "bV", "V",   "bVI", "VI",   "bVII", "VII"};

    std::vector<tScaleDegreeLabel> lLabels;
    if (aKey.ScaleRootMidiTone() < 0)
        return lLabels;
    for (const int lStep : aKey.Scale() == tScaleMode::scmMinor ? cMinorSteps : cMajorSteps)
        lLabels.push_back({aKey.ScaleRootMidiTone() + lStep, cNumerals[lStep]});
    return lLabels;
}

void DrawShadowedText(QPainter& aPainter, const QRectF& aBox, const QString& aText, const tTextFont& aFont, QRgb aColor,
                      QRgb aShadowColor, Qt::Alignment aAlignment)
{
    // The shadow goes first, one unit right and down, so that the text covers it where they
    // overlap.
    DrawText(aPainter, aBox.translated(1, 1), aText, aFont, aShadowColor, aAlignment);
    DrawText(aPainter, aBox, aText, aFont, aColor, aAlignment);
}

} // namespace velkora
