#pragma once

#include "foundation/streams/Stream.h"
#include "music/labels/LabelTypes.h"
#include "music/notes/NoteValue.h"
#include "music/sheet/StaffBars.h"
#include "music/sheet/System.h"

#include <QString>

#include <memory>
#include <vector>

namespace velkora {

class tLabelPage;
class tNote;

/// Where the things that open a row stand, in pixels. The staff measures them.
struct tRowOpening {
    int ClefLeft = 0;
    int KeySignatureLeft = 0;
    int KeySignWidth = 0;
    int TonicTonesLeft = 0;
    int TimeSignatureLeft = 0;
    int TimeSignatureWidth = 0;
    int FirstBarLeft = 0;
};

/// How a score is laid out, apart from its notes: staves, bars, rows, margins and what is shown.
///
/// The staff sets the bars' widths and the row opening, and then calls `CalculateBarsAndRows`.
class tSheetParams : public tRowOpening {
public:
    /// In a rectangle of margins, leaves that side as it is.
    static constexpr int cKeepSide = -1;

    tSheetParams();
    ~tSheetParams();

    /// The scale of the screen that sheets are made for. It is 1 until start-up says otherwise.
    static void SetScreenScale(float aScale);

    /// Resets the line height, the margins and the options, and forgets the rows. Staves and bars stay.
    void SetDefaultValues();
    /// Leaves out the minimum margins, the tonic's stave, `FirstBarLeft` and the two widths of the row opening.
    void Assign(const tSheetParams& aSheetParams);
    /// Adds a treble and a bass stave, joined but with the margins of single staves.
    void MakeTestSetup();

    const tSystem& Staves() const { return fStaves; }
    tSystem& Staves() { return fStaves; }
    const tStaffBars& Bars() const { return fBars; }
    tStaffBars& Bars() { return fBars; }
    /// A width of -1 gives new bars the least width that a bar has.
    void SetBarCount(int aBarCount, int aInitWidth = -1, bool aRealBarCountIsZero = false);

    // What is shown

    tSheetParamsOptions Options() const { return fOptions; }
    void SetOptions(tSheetParamsOptions aOptions) { fOptions = aOptions; }
    bool GetOption(tSheetParamsOption aOption) const { return fOptions.Contains(aOption); }
    void SetOption(tSheetParamsOption aOption, bool aNewValue) { fOptions.Set(aOption, aNewValue); }
    /// The shortest value that the spacing makes room for.
    tNoteValue ShortestNoteValue() const { return fShortestNoteValue; }
    void SetShortestNoteValue(tNoteValue aValue) { fShortestNoteValue = aValue; }
    bool ContainsAccidentals() const { return fContainsAccidentals; }
    void SetContainsAccidentals(bool aValue) { fContainsAccidentals = aValue; }
    /// The stave that shows the tonic tones; -1 for none.
    int ShowsTonicOnStave() const { return fShowsTonicOnStave; }
    void SetShowsTonicOnStave(int aStaveIndex) { fShowsTonicOnStave = aStaveIndex; }

    // Sizes, in pixels unless they are called scaled

    int LineHeight() const { return fLineHeight; }
    /// Zooms: the staves and all margins follow.
    void SetLineHeight(int aLineHeight);
    int GetScaled(int aPercent) const { return ScaledToPixels(aPercent, fLineHeight); }
    float GetScaledF(float aScale) const { return static_cast<float>(fLineHeight) * aScale; }

    /// Around the whole system. Each field of these rectangles is the margin on that side.
    const tRect& SystemMargins() const { return fSystemMarginsPixels; }
    const tRect& SystemMarginsScaled() const { return fSystemMarginsScaled; }
    void SetSystemMarginsScaled(const tRect& aValue);
    const tRect& MinimumSystemMargins() const { return fMinSystemMarginsPixels; }
    void SetMinimumSystemMargins(const tRect& aValue);

    /// Inside a bar, before its first note and after its last.
    int BarMarginLeft() const { return GetScaled(fBarMarginLeftScaled); }
    int BarMarginRight() const { return GetScaled(fBarMarginRightScaled); }
    int BarMarginLeftScaled() const { return fBarMarginLeftScaled; }
    void SetBarMarginLeftScaled(int aScaled) { fBarMarginLeftScaled = aScaled; }
    int BarMarginRightScaled() const { return fBarMarginRightScaled; }
    void SetBarMarginRightScaled(int aScaled) { fBarMarginRightScaled = aScaled; }

    // Labels. A stave that does not exist is ignored; the readers answer false for it, and for a record cut short.

    /// Null when the page has no title.
    tLabelPage* PageLabel() const { return fPageLabel.get(); }
    void SetPageLabel(const QString& aCaption);
    bool SetPageLabelFromStream(tStream& aStream, bool& aHasUnknownData);
    tLabelStave* GetStaveLabel(tStaveVoiceType aType, int aStaveIndex) const;
    /// An empty caption removes the label.
    void SetStaveLabel(tStaveVoiceType aType, int aStaveIndex, const QString& aCaption, tLabelStyle aStyle);
    void SetStaveLabel(int aStaveIndex, const QString& aCaption, tLabelStyle aStyle);
    void RemoveStaveLabel(tStaveVoiceType aType, int aStaveIndex);
    bool SetStaveLabelFromStream(tStaveVoiceType aType, int aStaveIndex, tStream& aStream, bool& aHasUnknownData);

    // Layout and its results

    /// Flows the bars into rows and places every stave in every row, in time linear in the bars. Never throws.
    void CalculateBarsAndRows(int aStaffWidth);
    int RowCount() const { return fStaves.RowCount(); }
    void SetRowCount(int aRowCount);
    int RowHeight() const { return fRowHeight; }
    const std::vector<tRect>& SystemRowRects() const { return fSystemRowRects; }
    const tRect& ScoreRect() const { return fScoreRect; }
    void SetScoreRect(const tRect& aRect) { fScoreRect = aRect; }

    /// -1 for none. A negative x asks for the row at that height.
    int GetSystemRowOfPoint(int aX, int aY) const;
    /// Gives -1 for what is not under the point, and answers true even then.
    bool GetStaveAndRow(int aX, int aY, int& aStaveIndex, int& aRowIndex, bool aIncludeStaveMarkingRect) const;
    /// The lines of the note's stave, in the note's row. The text names the caller if there are none.
    tRect GetStaveRectOfNote(const tNote& aNote, const char* aDebugCallStack) const;
    /// The strip at the foot of a bar. With the flag, a bar that is yet to be written has one after the last bar.
    QRectF GetBarPlayingRect(int aBarNum, bool aAllowBarNumAboveCount) const;
    QRectF GetPlayCursorRect(int aBarNum) const;
    /// The marking of a stave's chord symbols, which stands at the top of the row.
    QRectF GetRowRectMarkingChordsShowRect(int aStaveIndex, int aRowIndex) const;

private:
    void RescaleSystemMargins();
    void RaiseSystemMarginsToMinimum();
    int EmptyBarWidth() const;
    int StavesHeight() const;
    void FlowBars(int aRight);
    void PlacePlaceholderBar(int aRight);
    void PlaceBar(tStaffBar& aBar, int aRow, int aLeft, int aWidth) const;
    void PlaceRows(int aRight);
    void PlaceStaves();

    tSystem fStaves;
    tStaffBars fBars;
    std::unique_ptr<tLabelPage> fPageLabel;

    tSheetParamsOptions fOptions;
    tNoteValue fShortestNoteValue = tNoteValue::nvNotSet;
    bool fContainsAccidentals = false;
    int fShowsTonicOnStave = -1;

    int fLineHeight = cDefaultLineHeight;
    tRect fSystemMarginsPixels;
    tRect fSystemMarginsScaled;
    tRect fMinSystemMarginsPixels;
    int fBarMarginLeftScaled = 0;
    int fBarMarginRightScaled = 0;

    int fRowHeight = 0;
    std::vector<tRect> fSystemRowRects;
    tRect fScoreRect;
};

} // namespace velkora
