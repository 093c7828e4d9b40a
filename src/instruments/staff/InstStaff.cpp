/*
 * Connects the staff to its manager, its score and its font. Manager events arrive in
 * `ProcessManagerEvent`, which either asks for a new layout through `SetRecalculate` or adds
 * pitches and claps to the layout that stands, and then repaints. Code that needs the score and
 * the font together asks `Engraving` for a short-lived view, which is empty while there is no
 * score. `fCalcNeeded` tells whether a layout is pending, in which case the small additions are
 * left to it.
 */
#include "instruments/staff/InstStaff.h"

#include "controls/base/ScreenScale.h"
#include "foundation/core/Check.h"
#include "instruments/TextIds.h"
#include "instruments/managers/MngrBase.h"
#include "instruments/staff/Engraving.h"
#include "instruments/staff/ZoomButtons.h"
#include "instruments/staff/input/Tones.h"
#include "instruments/staff/layout/Cursors.h"
#include "instruments/staff/layout/StaveMargins.h"
#include "score/items/ClapListItem.h"
#include "score/items/PitchListItem.h"
#include "score/lists/VoiceListEdit.h"
#include "score/lists/VoiceListRealTime.h"

namespace velkora {

using enum tInstEvent;

namespace {

// Events after which the notes may stand elsewhere. Those not listed here or handled in
// `ProcessManagerEvent` only repaint.
constexpr tInstEventSet cEventsThatChangeTheScore{
    ieToneEnter,          ieToneLeave,       ieMouseDown,       ieMouseUp,     ieMouseMoveOnNote, ieStaffCursorUpdate,
    ieChordQualityUpdate, ieNoteValueChange, ieCompleteRefresh, ieSelectedAdd, ieSelectedDel};

} // namespace

tInstStaff::tInstStaff(QWidget* aParent)
    : tInstOffscreenBase(tInstrumentType::instStaff, aParent)
    , fTTF(CreateStaffTrueType(tTTFStyle::ttClassical))
    , fScaleFactor(gScreenScale.ScaleFactor())
    , fScroller(*this)
    , fZoomButtons(new tZoomButtons(*this))
{
    // Without this, Qt sends mouse moves only while a button is held, and there would be no
    // hovering.
    setMouseTracking(true);
    FollowLeastTextSize();
    SetZoom(100);
    // Scrolling leaves the layout as it is, but the bitmap holds the old part of the sheet and
    // must be painted anew.
    fScroller.OnScroll = [this] {
        fBitmapIsStale = true;
        InvalidateAll();
    };
}

tInstStaff::~tInstStaff() = default;

std::optional<tEngraving> tInstStaff::Engraving() const
{
    // The result refers to the voices and the font without owning them. `SetTTFStyle` replaces the
    // font, so a result must not be kept across that call.
    if (tVoiceListStaff* lVoices = GetVoices())
        return tEngraving{*lVoices, *fTTF, fTimeNotationMode, fShowClaps};
    return std::nullopt;
}

tVoiceStaffPtr tInstStaff::GetStaffSelectedVoice() const
{
    const auto lEngraving = Engraving();
    return lEngraving ? lEngraving->SelectedVoice() : nullptr;
}

bool tInstStaff::IsAnswered() const
{
    return InstrumentManager() && InstrumentManager()->IsAnswered();
}

tTTFStyle tInstStaff::TTFStyle() const
{
    return fTTF->TTFStyle();
}

void tInstStaff::SetTTFStyle(tTTFStyle aStyle)
{
    if (aStyle == TTFStyle() || aStyle == tTTFStyle::ttNone)
        return;
    // The new font knows nothing of the current gap; handing it over keeps the staff at its size
    // when the style changes.
    const int lGap = fTTF->Lineheight();
    fTTF = CreateStaffTrueType(aStyle);
    fTTF->SetLineheight(lGap);
    FollowLeastTextSize();
    SetRecalculate();
}

bool tInstStaff::MouseControlsAccidentals() const
{
    return fMouseControlsAccidentals && GetVoicesEdit() && GetVoicesEdit()->EditVoiceAccidentalsAllowed();
}

int tInstStaff::MinimumHeight() const
{
    constexpr tEnumArray<tScreenSizeAdaption::ssaVerySmall, int> cHeights = {150, 120, 100};
    return cHeights[ScreenSizeAdaption()];
}

int tInstStaff::GetLowestMidiTone() const
{
    return ReachableTones(Engraving(), IsDragging(GetDragState())).Low;
}

int tInstStaff::GetHighestMidiTone() const
{
    return ReachableTones(Engraving(), IsDragging(GetDragState())).High;
}

int tInstStaff::GetHoverMidiTone() const
{
    const tNotePtr& lTone = InstrumentsHoverTone();
    // Percussive notes are sorted out first, because they are reported by a fixed value and not by
    // their tone.
    if (lTone && lTone->IsPercussive())
        return cPercussiveTone;
    return lTone && lTone->Tone() > 0 ? lTone->NotationMidiTone() : cNoTone;
}

int tInstStaff::YToNote(int aY) const
{
    const auto lEngraving = Engraving();
    // Uses the same range that `GetLowestMidiTone` and `GetHighestMidiTone` report, so the pointer
    // and those limits agree.
    return lEngraving ? ToneAtHeight(*lEngraving, aY, ReachableTones(lEngraving, IsDragging(GetDragState()))) : cNoTone;
}

tHelpTopicDataArray tInstStaff::GetHelpTopics() const
{
    const auto lEngraving = Engraving();
    if (!lEngraving)
        return {};

    tHelpTopicDataArray lTopics;
    const auto lAdd = [&](int aTextID, QPointF aSheetPoint) {
        // Points are given on the sheet and converted to the widget. A topic whose place is
        // scrolled out of view is left out.
        if (const QPoint lPoint = FromSheet(aSheetPoint).toPoint(); rect().contains(lPoint))
            lTopics.emplace_back().SetData(aTextID, lPoint, rpsTopLeft);
    };
    const tSystem& lStaves = lEngraving->Staves();
    // `HasIndex` also covers a score that shows the tonic on no stave.
    if (const int lStave = lEngraving->Sheet().ShowsTonicOnStave(); lStaves.HasIndex(lStave))
        lAdd(text::HintStaffTonicTones, lStaves[lStave].TonicTonesRect().Center());
    // Only the first marked stave gets a hint, at the marking in its first row.
    const int lMarked = IndexWhere(lStaves, [](const auto& aStave) {
        return aStave->GetMarkingType(tStaveVoiceType::svtNormal) != tStaveMarkingType::smtNotSet;
    });
    if (lMarked >= 0)
        lAdd(text::HintStaveMarking, lStaves[lMarked].GetRowRectMarkingRect(0).Center());
    // Points half the cursor's extent above its foot: with an extent of 80, 40 pixels up.
    if (const QRectF lCursor = GetPlayCursorRect(); !lCursor.isEmpty())
        lAdd(text::HintPlayCursor, lCursor.bottomLeft() - QPointF(0, PlayCursorExtent(*lEngraving) / 2.0));
    return lTopics;
}

void tInstStaff::SetInstrumentManager(tMngrBase* aManager)
{
    // Setting the same manager again must not drop the hover note or stop the scroller from
    // following.
    if (aManager == InstrumentManager())
        return;
    tInstOffscreenBase::SetInstrumentManager(aManager);
    // The hover note and the following belong to the exercise of the previous manager and would
    // otherwise carry over.
    fMouseHoverNote.reset();
    fScroller.StopFollowing();
    SetRecalculate();
}

void tInstStaff::ProcessManagerEvent(tInstEvent aEvent, const tInstMsgData& aData)
{
    // The base class handles the event first, so the cases below work on the state it leaves.
    tInstOffscreenBase::ProcessManagerEvent(aEvent, aData);
    switch (aEvent) {
    case iePitchData: AddPitches(aData.Pitches()); break;
    case ieBarPlayingUpdated: SetBarPlaying(GetVoices() ? GetVoices()->BarPlaying() : -1); break;
    case ieToneRangeChanged: ReserveToneRange(); break;
    case ieNoteToolbarChanged: DoNoteToolbarChanged(aData.As<tToolbarInfo>()); break;
    case ieClapDown:
    case ieClapUp: PlaceLastClap(); break;
    case ieExerciseAssigned:
        SetMouseCursorMode(tMouseCursorMode::mcmInitialize);
        SetRecalculate();
        break;
    default:
        if (cEventsThatChangeTheScore.Contains(aEvent))
            SetRecalculate();
    }
    // Reached by every case, whether or not it asked for a layout.
    InvalidateAll();
}

void tInstStaff::AddPitches(const tListOfPitch* aPitches)
{
    const auto lEngraving = Engraving();
    // The check of the data stands last, so it is made only when the curve is shown and there is a
    // score to add it to.
    if (!isVisible() || !fShowPitchCurve || !lEngraving
        || !Check(aPitches, "_WARNINTERNAL_tInstStaff.ProcessManagerEvent: aData not tListOfPitch"))
        return;

    // A layout that is still to come traces the whole curve, these pitches included.
    const tVoiceListStaff& lVoices = lEngraving->Voices;
    const tVoiceItemPitchList* lSung =
        lVoices.GenericItemList().GetRelatedPitchList(lVoices.QuestionVoiceSelected().get());
    if (lSung && fCalcNeeded > tCalcNeeded::cnNoteChange)
        fPitchCurve.Continue(*lEngraving, *lSung, *aPitches);
}

void tInstStaff::PlaceLastClap()
{
    const auto* lVoices = dynamic_cast<const tVoiceListRhythm*>(GetVoices());
    // As with pitches, a clap is added only to a finished layout, since it is placed by the
    // current sheet parameters.
    if (!lVoices || !isVisible() || fCalcNeeded <= tCalcNeeded::cnNoteChange)
        return;
    if (tVoiceItemClapList* lClaps =
            lVoices->GenericItemList().GetRelatedClapList(lVoices->QuestionVoiceSelected().get()))
        lClaps->CalculateClap(-1, lVoices->SheetParams());
}

void tInstStaff::ReserveToneRange()
{
    const tVoiceStaffPtr lVoice = GetStaffSelectedVoice();
    // A selected voice implies a score, so the voices and the engraving can be used below without
    // another test.
    if (!lVoice || !lVoice->HasStave() || !GetVoices()->ToneRangeLimits().IsSet())
        return;
    // The tonic tones may lie outside the limits of the exercise, and the margins must have room
    // for them too.
    const tPitchRangeFileV6 lRange = GetKey()->ExtendToneRangeWithTonicTones(GetVoices()->ToneRangeLimits());
    ReserveStaveMargins(*Engraving(), lVoice->StaffDestStave(), lRange, fPlayCursorEnabled);
    // The new margins move the staves and take effect only with the next layout.
    SetRecalculate();
}

} // namespace velkora
