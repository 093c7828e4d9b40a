#pragma once

#include "foundation/core/Geometry.h"
#include "music/records/ClefFile.h"
#include "music/sheet/Scaling.h"
#include "music/sheet/SheetTypes.h"
#include "music/sheet/StaveFile.h"

#include <memory>
#include <vector>

namespace velkora {

class tLabelStave;

/// What stands on a stave. The voices fill it in, and the staff makes room by it. Tones are written tones; -1 is none.
struct tStaveContent {
    int HighestNotationMidiTone = -1;
    int LowestNotationMidiTone = -1;
    int HighestNotationToneStemUp = 0;
    int LowestNotationToneStemDown = 0;
    int FirstNotationMidiTone = -1;
    bool FirstNotationMidiToneHasAccidental = false;
    bool HasRhythmVoices = false;
    bool HasLeadSheetChords = false;
    bool HasLabelsAbove = false;
    bool HasLabelsBelow = false;
    bool HasSymbols = false;
    bool HasTuplets = false;
};

/// One stave of a system, through all rows of the sheet. Distances are in pixels unless they are called scaled.
class tStave : public tStaveContent {
public:
    static constexpr int DynamicsHeight() { return 300; } ///< Of one line of dynamics; scaled, as the next.
    static constexpr int DynamicsExtraHeight() { return DynamicsHeight() / 2; }

    explicit tStave(tClefType aClefType);
    ~tStave();

    /// Leaves out the markings, the minimum margins, the tonic tones' place, and the content beyond its tones.
    void Assign(const tStave& aStave);

    // Clef and group

    tClefType ClefType() const { return fClefType; }
    void SetClefType(tClefType aClefType) { fClefType = aClefType; }
    /// Rhythm voices get the percussion line. Otherwise takes the clef, or for `ctNoClef` the one that suits the tones.
    void AutoSetClef(tClefType aVocalRangeClef);
    bool IsPercussive() const;
    bool IsPercussivePitch() const { return fClefType == tClefType::ctPercussionStaff; }

    tStaveGroupType GroupType() const { return fGroupType; }
    void SetGroupType(tStaveGroupType aGroupType) { fGroupType = aGroupType; }
    void SetInGroupPartType(tInGroupPartType aPartType);
    bool IsPartOfGrandStaff() const;

    // Labels and markings

    /// Null when there is none.
    tLabelStave* GetStaveLabel(tStaveVoiceType aType) const { return fStaveLabel[aType].get(); }
    tLabelStave* StaveLabel() const { return GetStaveLabel(tStaveVoiceType::svtNormal); }
    void SetStaveLabel(tStaveVoiceType aType, std::unique_ptr<tLabelStave> aValue);
    /// The label, which is made empty if there is none.
    tLabelStave& EnsureStaveLabel(tStaveVoiceType aType);
    void RemoveStaveLabel(tStaveVoiceType aType);
    bool HasVisibleLabelType(tStaveVoiceType aType) const;

    tStaveMarkingType GetMarkingType(tStaveVoiceType aType) const { return fMarkingType[aType]; }
    void SetMarkingType(tStaveVoiceType aType, tStaveMarkingType aValue) { fMarkingType[aType] = aValue; }
    bool GetIsMarkingDimmed(tStaveVoiceType aType) const { return fIsMarkingDimmed[aType]; }
    void SetIsMarkingDimmed(tStaveVoiceType aType, bool aValue) { fIsMarkingDimmed[aType] = aValue; }

    // Heights

    int LineHeight() const { return fLineHeight; }
    /// Rescales the margins.
    void SetLineHeight(int aLineHeight);
    int GetScaled(int aPercent) const { return ScaledToPixels(aPercent, fLineHeight); }
    float GetScaledF(float aScale) const { return static_cast<float>(fLineHeight) * aScale; }
    int GetUnScaled(int aPixels) const { return PixelsToScaled(aPixels, fLineHeight); }
    int GetLineWidth() const;
    /// From the top line to the bottom line, both included.
    int StaveHeight() const;
    int GetTotalHeight() const { return fTopMargin.Pixels + StaveHeight() + fBottomMargin.Pixels; }

    int TopMargin() const { return fTopMargin.Pixels; }
    void SetTopMargin(int aPixels) { SetMarginPixels(fTopMargin, aPixels); }
    int BottomMargin() const { return fBottomMargin.Pixels; }
    void SetBottomMargin(int aPixels) { SetMarginPixels(fBottomMargin, aPixels); }
    int TopMarginScaled() const { return fTopMargin.Scaled; }
    void SetTopMarginScaled(int aScaled) { SetMarginScaled(fTopMargin, aScaled); }
    int BottomMarginScaled() const { return fBottomMargin.Scaled; }
    void SetBottomMarginScaled(int aScaled) { SetMarginScaled(fBottomMargin, aScaled); }
    /// The staff keeps to these when it fits the margins to the notes; the setters above do not.
    int MinimumTopMarginScaled() const { return fMinimumTopMarginScaled; }
    void SetMinimumTopMarginScaled(int aScaled) { fMinimumTopMarginScaled = aScaled; }
    int MinimumBottomMarginScaled() const { return fMinimumBottomMarginScaled; }
    void SetMinimumBottomMarginScaled(int aScaled) { fMinimumBottomMarginScaled = aScaled; }

    int DynamicsLines() const { return fDynamicsLines; }
    void SetDynamicsLines(int aLines) { fDynamicsLines = aLines; }
    bool HasDynamics() const { return fDynamicsLines > 0; }
    int DynamicsTotalHeight() const; ///< Scaled.

    /// How far below the top line a written tone lies.
    int CalculateNoteY(int aNotationMidiTone) const;
    bool IsOnAStaveLine(int aNotationMidiTone) const;

    // Places on the sheet. A row that does not exist gives an empty rectangle.

    /// For each row, the rectangle of the stave's lines.
    std::vector<tRect> RowRects;

    tRect GetRowRect(int aRowIndex) const;
    tRect GetRowRectWithMargins(int aRowIndex) const;
    /// The marking stands left of the lines.
    tRect GetRowRectMarkingRect(int aRowIndex) const;
    tRect GetRowRectMarkingClickRect(int aRowIndex) const;
    QRectF GetRowRectMarkingShowRect(int aRowIndex) const;
    /// The tonic tones stand in the first row only.
    const tRect& TonicTonesRect() const { return fTonicTonesRect; }
    void SetTonicTonesRect(const tRect& aRect) { fTonicTonesRect = aRect; }
    tRect GetRowRectTonicTonesShowRect(int aRowIndex) const;
    tRect GetRowRectTonicTonesClickRect(int aRowIndex) const;

    // Stored forms. The readers of version 8 answer false for a code that stands for nothing they know.

    tStaveFileV6 GetAsStaveV6() const;
    tClefFileV6 ClefTypeAsV6() const;
    static tClefType ClefTypeFromV6(tClefFileV6 aClef);
    tClefFileV8 ClefTypeAsV8() const;
    /// An unknown clef gives `ctG`.
    static bool ClefTypeFromV8(tClefFileV8 aClefV8, tClefType& aClef);
    /// Only for a stave that is grouped.
    std::uint8_t GroupTypeAsV8() const;
    static bool GroupTypeFromV8(std::uint8_t aGroupV8, tStaveGroupType& aGroupType);
    std::uint8_t MarkingAsV8(tStaveVoiceType aType) const;
    static bool MarkingFromV8(std::uint8_t aMarkingV8, tStaveMarkingType& aMarking);

private:
    template <class T>
    using tPerVoiceType = tEnumArray<tStaveVoiceType::svtChords, T>;

    static constexpr int cDefaultTopMargin = 300;
    static constexpr int cDefaultBottomMargin = 260;

    struct tMargin {
        int Scaled;
        int Pixels = ScaledToPixels(Scaled, cDefaultLineHeight);
    };

    void SetMarginPixels(tMargin& aMargin, int aPixels);
    void SetMarginScaled(tMargin& aMargin, int aScaled);
    int StaffStep(int aNotationMidiTone) const;

    tClefType fClefType;
    tStaveGroupType fGroupType = tStaveGroupType::sgtNotGrouped;
    tPerVoiceType<std::unique_ptr<tLabelStave>> fStaveLabel;
    tPerVoiceType<tStaveMarkingType> fMarkingType;
    tPerVoiceType<bool> fIsMarkingDimmed;
    int fLineHeight = cDefaultLineHeight;
    tMargin fTopMargin{cDefaultTopMargin};
    tMargin fBottomMargin{cDefaultBottomMargin};
    int fMinimumTopMarginScaled = cDefaultTopMargin;
    int fMinimumBottomMarginScaled = cDefaultBottomMargin;
    int fDynamicsLines = 0;
    tRect fTonicTonesRect;
};

} // namespace velkora
