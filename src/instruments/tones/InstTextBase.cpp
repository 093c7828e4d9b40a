/*
 * Keeps a bitmap with the names of the question's tones and redraws it only on demand. Refresh
 * raises fDoRecalculate, and the next PaintOffscreen lowers it and rebuilds everything through
 * PaintToCanvas: note infos, then the derived class's layout and notes, then the pitch curve.
 * While the student sings, pitch events skip that path and draw straight onto the existing bitmap.
 * Both paths share fLayout and fCurve, so a live curve continues on the layout of the last full
 * drawing.
 */
#include "instruments/tones/InstTextBase.h"

#include "controls/base/ScreenScale.h"
#include "foundation/core/Check.h"
#include "foundation/core/Guarded.h"
#include "glyphs/Painting.h"
#include "music/keys/TonesNaming.h"
#include "score/items/PitchListItem.h"
#include "score/lists/VoiceListStaff.h"

namespace velkora {
namespace {

using enum tInstEvent;

constexpr QRgb cHighlightColor = 0xFF87B3DF;
constexpr int cCaptionIndent = 5;

// Too high and too low share the red of a wrong note; an evaluation not listed here gets the
// default colour.
QRgb EvaluationColor(tNoteEvaluation aEvaluation)
{
    using enum tNoteEvaluation;
    switch (aEvaluation) {
    case neNotEvaluated: return 0xFFFFFFFF;
    case neCorrect: return 0xFF7CD37C;
    case neTooHigh:
    case neTooLow:
    case neWrong: return 0xFFEE0000;
    default: return 0xFFE4BA6E;
    }
}

} // namespace

// Only the pointer to the paint name is stored, so the text must outlive the instrument, as a
// string literal does.
tInstTextBase::tInstTextBase(tInstrumentType aInstrumentType, const char* aPaintName, QWidget* aParent)
    : tInstOffscreenBase(aInstrumentType, aParent)
    , fPaintName(aPaintName)
{
}

void tInstTextBase::SetShowPitchCurve(bool aValue)
{
    if (Change(fShowPitchCurve, aValue))
        Refresh();
}

void tInstTextBase::Refresh()
{
    // Without the flag PaintOffscreen returns at once, and the repaint would only show the old
    // bitmap.
    fDoRecalculate = true;
    InvalidateAll();
}

void tInstTextBase::Clear()
{
    // The row rectangles stay until the next full drawing. With no notes left, OneToneMode answers
    // true.
    fLayout.Notes.clear();
    ClearHighlighted();
}

void tInstTextBase::Resized()
{
    tInstOffscreenBase::Resized();
    Refresh();
}

void tInstTextBase::ProcessManagerEvent(tInstEvent aEvent, const tInstMsgData& aData)
{
    // The bar is stored before Refresh because BuildNoteInfos reads it for the highlight; -1
    // highlights no note.
    if (aEvent == ieBarPlayingUpdated)
        fHighlightedBar = GetVoices() ? GetVoices()->BarPlaying() : -1;
    if (IsAnyOf(aEvent, ieBarPlayingUpdated, ieStaffCursorUpdate, ieCompleteRefresh))
        Refresh();
    else if (aEvent == iePitchData && isVisible() && fShowPitchCurve)
        DrawLivePitches(aData.Pitches());
}

std::shared_ptr<tVoiceStaff> tInstTextBase::GetQuestionVoice() const
{
    return GetVoices() ? GetVoices()->QuestionVoiceSelected() : nullptr;
}

const tVoiceItemPitchList* tInstTextBase::GetPitchList() const
{
    return GetVoices() ? GetVoices()->GenericItemList().GetRelatedPitchList(GetQuestionVoice().get()) : nullptr;
}

// The picture

void tInstTextBase::PaintOffscreen(const tRect& /*aRect*/)
{
    // The exchange lowers the flag before drawing, so later paints reuse the bitmap until Refresh
    // raises it again.
    if (!std::exchange(fDoRecalculate, false) || fOffscreenBitmap.isNull())
        return;
    fOffscreenBitmap.fill(Qt::transparent);
    QPainter lPainter(&fOffscreenBitmap);
    const tPainterScope lScope(lPainter);
    Guarded(fPaintName, [&] { PaintToCanvas(lPainter); });
}

void tInstTextBase::PaintToCanvas(QPainter& aPainter)
{
    if (BackgroundInterior())
        BackgroundInterior()->Draw(aPainter, {}, tRect::FromQRect(fOffscreenBitmap.rect()));
    // The caption is placed in logical units. The transform is reset afterwards because the layout
    // is already in bitmap pixels and would otherwise be scaled twice.
    aPainter.scale(gScreenScale.ScaleFactor(), gScreenScale.ScaleFactor());
    DrawCaption(aPainter, std::max(SafeSideMargin(), cCaptionIndent), 1);
    aPainter.resetTransform();

    // Emptied ahead of the early return, so that a voice that can't be shown leaves no old notes,
    // rows or curve behind.
    fLayout.Notes.clear();
    fLayout.RowRects.clear();
    fCurve = {};
    const std::shared_ptr<tVoiceStaff> lVoice = GetQuestionVoice();
    if (!lVoice || !lVoice->Visible() || lVoice->IsEmpty() || !lVoice->Key() || TextArea().isEmpty())
        return;
    // The order matters: the layout measures the texts made here, the notes are painted into the
    // rectangles it sets, and the curve goes on top. The test above lets the layouts count on a
    // key and at least one note.
    BuildNoteInfos(*lVoice);
    CalculateLayout(*lVoice);
    PaintNotes(aPainter, *lVoice);
    if (HasPitchCurve())
        DrawPitchCurve(aPainter, GetPitchList()->ListOfPitch());
}

void tInstTextBase::BuildNoteInfos(const tVoiceStaff& aVoice)
{
    for (const tNotePtr& lNote : aVoice) {
        // Rests and tied notes get an entry too, so an index into Notes is also the index into the
        // voice. A note tied backward keeps an empty text, as its name stands at the start of the
        // tie.
        tInstTextNoteInfo& lInfo = fLayout.Notes.emplace_back();
        if (lNote->IsARest())
            lInfo.Text = "//";
        else if (!lNote->IsTiedBackward())
            lInfo.Text = GetToneText(lNote->Tone(), lNote->AbsoluteAccidental().Value(), *aVoice.Key());
        lInfo.IsHighlighted = fHighlightedBar >= 0 && aVoice.GetNoteBarNum(*lNote) == fHighlightedBar;
        lInfo.Color = lInfo.IsHighlighted ? cHighlightColor : EvaluationColor(lNote->Evaluation());
    }
}

QString tInstTextBase::GetToneText(int aTone, int aAccidental, const tKey& aKey)
{
    return gTonesNaming->GetToneNameWoctaveMarkings(aTone, aAccidental, aKey);
}

QSizeF tInstTextBase::MeasureTexts()
{
    QSizeF lGreatest(0, 0);
    for (tInstTextNoteInfo& lInfo : fLayout.Notes) {
        if (!lInfo.Text.isEmpty())
            lInfo.TextSize = {fToneFont.TextWidth(lInfo.Text), fToneFont.TextHeight()};
        // Width and height grow separately: texts of 40 by 12 and 30 by 15 give 40 by 15. The font
        // size must be set before this is called.
        lGreatest = lGreatest.expandedTo(lInfo.TextSize);
    }
    return lGreatest;
}

QRectF tInstTextBase::TextArea() const
{
    // The margins are logical and scaled as a whole: at a factor of 2, a side of 70 takes 140
    // pixels from the left and from the right. On a tiny bitmap the area can come out empty, and
    // PaintToCanvas then stops.
    const int lSide = std::max(IsSmallSize() ? 40 : 70, SafeSideMargin());
    return QRectF(fOffscreenBitmap.rect())
           - QMarginsF(lSide, 32, lSide, IsSmallSize() ? 12 : 20) * gScreenScale.ScaleFactor();
}

double tInstTextBase::CurveMargin()
{
    return 4 * gScreenScale.ScaleFactor();
}

// The pitch curve

bool tInstTextBase::HasPitchCurve() const
{
    return fShowPitchCurve && GetPitchList() && !GetPitchList()->ListOfPitch().IsEmpty();
}

void tInstTextBase::DrawLivePitches(const tListOfPitch* aPitches)
{
    if (!Check(aPitches, "_WARNINTERNAL_tInstTextBase.ProcessManagerEvent: aData not tListOfPitch")
        || !Check(GetVoices(), "_WARNINTERNAL_tInstTextBase.DrawPitchCurve: lVoices not assigned")
        || !Check(GetPitchList(), "_WARNINTERNAL_tInstTextBase.DrawPitchCurve: aVoiceItemPitchList not assigned"))
        return;
    // A picture that is about to be redrawn gets the whole curve then.
    if (fDoRecalculate || fOffscreenBitmap.isNull())
        return;
    QPainter lPainter(&fOffscreenBitmap);
    DrawPitchCurve(lPainter, *aPitches);
    // Shows the bitmap with the added curve; fDoRecalculate stays down, so nothing is laid out
    // again.
    InvalidateAll();
}

void tInstTextBase::DrawPitchCurve(QPainter& aPainter, const tListOfPitch& aPitches)
{
    const std::shared_ptr<tVoiceStaff> lVoice = GetQuestionVoice();
    if (!lVoice->HiddenNotes())
        Guarded("tInstTextBase.DrawPitchCurve", [&] {
            fCurve.Draw(aPainter, {fLayout, *lVoice, GetPitchList()->RecordedTempo()}, aPitches);
        });
}

} // namespace velkora
