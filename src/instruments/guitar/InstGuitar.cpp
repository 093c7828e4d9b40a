/*
 * Keeps the guitar's tuning, size and fret columns in step, and turns the pointer into tones. A
 * change of profile, options or fret count goes through UpdateLayout, which sets the height, lays
 * out the frets, recalculates the transposition and repaints. Mouse events set fMouseCell and from
 * it the hover tone. When a note is sent to the manager, it takes its string from that cell, since
 * the tone alone does not tell on which string it was pointed at.
 */
#include "instruments/guitar/InstGuitar.h"

#include "foundation/core/Check.h"
#include "foundation/core/Guarded.h"
#include "foundation/core/Numbers.h"
#include "instruments/artwork/ImagesGuitar.h"
#include "score/lists/VoiceListStaff.h"

#include <QMouseEvent>

namespace velkora {
namespace {

using enum tGuitarOption;
using enum tInstEvent;

constexpr int cMinFretCount = 12;
constexpr int cMaxStringHeight = 40;
constexpr tEnumArray<tScreenSizeAdaption::ssaVerySmall, int> cMinStringHeight = {20, 18, 14};

} // namespace

tInstGuitar::tInstGuitar(QWidget* aParent)
    : tInstLimited(tInstrumentType::instGuitar, aParent)
{
    // The frets are laid out at once, because painting and Resized index fFrets without testing
    // for an empty list.
    TuneStrings();
    LayOutFrets();
}

// The instrument

void tInstGuitar::SetProfile(const tProfileString* aProfile)
{
    Check(aProfile, "tInstGuitar.SetProfile: aStringProfile not assigned");
    // The hover tone belongs to the old tuning, so it is cleared before the strings change.
    SetHoverTone(cNoTone);
    fProfile.Assign(*aProfile);
    fIsBowed = aProfile->IsBowedInstrument();
    for (int lFret = 1; lFret < cMaxFret; ++lFret)
        fDotInlayScheme[lFret] = aProfile->GetFretDots(lFret);
    // Must come between the new profile and the layout: the height depends on the number of
    // strings, and the transposition on their tones.
    TuneStrings();
    UpdateLayout();
}

void tInstGuitar::TuneStrings()
{
    // A profile without strings leaves the former tuning in place.
    if (fProfile.NumberOfStrings() == 0)
        return;
    fFretboard.OpenTones.clear();
    // The profile's last string becomes string 0, which the fretboard takes as the highest.
    for (int lString = fProfile.NumberOfStrings() - 1; lString >= 0; --lString)
        fFretboard.OpenTones.push_back(fProfile.ScreenToNotation(fProfile.GetStringTuning(lString)));
}

tGuitarOptions tInstGuitar::Options() const
{
    tGuitarOptions lOptions;
    lOptions.Set(gtShowFrets, fProfile.ShowFrets());
    lOptions.Set(gtShowDotInlays, fProfile.ShowDots());
    lOptions.Set(gtLeftHanded, fProfile.LeftHanded());
    lOptions.Set(gtStringTuning, fProfile.DisplayStringTuning());
    return lOptions;
}

void tInstGuitar::SetOptions(tGuitarOptions aValue)
{
    fProfile.SetShowFrets(aValue.Contains(gtShowFrets));
    fProfile.SetShowDots(aValue.Contains(gtShowDotInlays));
    fProfile.SetLeftHanded(aValue.Contains(gtLeftHanded));
    fProfile.SetDisplayStringTuning(aValue.Contains(gtStringTuning));
    // The left-handed option moves the columns, so a repaint alone would not do.
    UpdateLayout();
}

bool tInstGuitar::UseScalePositioning() const
{
    const tVoiceListStaff* lVoices = GetVoices();
    // The first voice decides for the whole guitar. The result reaches CalculateOnString as its
    // melody flag; with no voices the tones are placed as chords.
    return lVoices && !lVoices->IsEmpty() && !lVoices->Voice(0).StaffBlockChords();
}

// Size and layout

const tImagesGuitar* tInstGuitar::GuitarFrames() const
{
    // Gives null for frames of another type as well as for none, and PaintClient then paints
    // nothing.
    return dynamic_cast<const tImagesGuitar*>(Frames());
}

QMargins tInstGuitar::Borders() const
{
    const tImagesFrame* lFrames = Frames();
    if (!lFrames)
        return {};
    return {lFrames->LeftWidth(), lFrames->TopHeight(), lFrames->RightWidth(), lFrames->BottomHeight()};
}

int tInstGuitar::HeightWithRows(int aStringHeight) const
{
    // Six strings of 18 pixels need 108 pixels plus the two borders.
    return Borders().top() + fFretboard.StringCount() * aStringHeight + Borders().bottom();
}

int tInstGuitar::MinimumHeight() const
{
    return HeightWithRows(cMinStringHeight[ScreenSizeAdaption()]);
}

int tInstGuitar::MaximumHeight() const
{
    return HeightWithRows(cMaxStringHeight);
}

void tInstGuitar::SetBounds(int aLeft, int aTop, int aWidth, int /*aHeight*/)
{
    // The requested height is ignored: the number of strings and the row height determine it, so
    // rows are never stretched or cut.
    tInstLimited::SetBounds(aLeft, aTop, aWidth, HeightWithRows(fStringHeight));
}

void tInstGuitar::SetScreenSizeAdaption(tScreenSizeAdaption aValue)
{
    tInstLimited::SetScreenSizeAdaption(aValue);
    if (aValue == tScreenSizeAdaption::ssaVerySmall && Frames()) {
        // The borders are read from the frame, so the layout is renewed after its image is taken
        // away.
        Frames()->SetFrameImage({});
        UpdateLayout();
    }
}

void tInstGuitar::SetFretCount(int aValue)
{
    // This is the count to start from; Resized may change it again to keep the frets within their
    // width limits.
    ChangeLayout(fFretboard.FretCount, Clamp(aValue, cMinFretCount, cMaxFret));
}

void tInstGuitar::ChangeLayout(int& aField, int aValue)
{
    // An unchanged value costs no new layout.
    if (Change(aField, aValue))
        UpdateLayout();
}

void tInstGuitar::UpdateLayout()
{
    // Same place and width, but SetBounds works out the height anew from the strings. If the
    // geometry stays the same, Qt sends no resize event, so Resized is called explicitly.
    SetBounds(x(), y(), width(), height());
    Resized();
    InvalidateAll();
}

void tInstGuitar::Resized()
{
    LayOutFrets();
    // The count moves in one direction only, so that close limits cannot make it swing.
    const bool lNeedsFewer = fFrets[1].Width() < fFretWidthMin;
    // The first fret is the widest and stands for the rest. A maximum width of 0 means no upper
    // limit, and the count stays between cMinFretCount and cMaxFret even if the width is still out
    // of limits.
    const auto lIsOutOfLimits = [&] {
        return lNeedsFewer ? fFrets[1].Width() < fFretWidthMin && FretCount() > cMinFretCount
                           : fFretWidthMax > 0 && fFrets[1].Width() > fFretWidthMax && FretCount() < cMaxFret;
    };
    while (lIsOutOfLimits()) {
        fFretboard.FretCount += lNeedsFewer ? -1 : 1;
        // The test reads the width from fFrets, so each step needs a new layout or the loop would
        // not see its own progress.
        LayOutFrets();
    }
    // Another tuning, or another number of frets, reaches other tones.
    fFretboard.CalculateTransposition(GetVoices() ? GetVoices()->ToneRangeLimits() : tPitchRangeFileV6());
    tInstLimited::Resized();
}

void tInstGuitar::LayOutFrets()
{
    const int lNutWidth = fNutLeft + SafeSideMargin();
    const QMargins lAroundFrets = Borders() + QMargins(lNutWidth, 0, fFretRightSpace + Borders().left(), 0);
    // The nut's width is taken off the area here, and CalculateFrets adds it back on the left, so
    // the nut column starts at the left border.
    fFrets = CalculateFrets(tRect::FromQRect(rect() - lAroundFrets), FretCount(), lNutWidth);
    // In mirror image the last fret starts at the left border plus fFretRightSpace, which keeps
    // that space beyond the end of the board.
    if (fProfile.LeftHanded())
        MirrorFrets(fFrets, fFrets.front().Left + fFretRightSpace);
}

tRect tInstGuitar::StringRect(int aString) const
{
    const int lTop = Borders().top() + aString * fStringHeight;
    return {Borders().left(), lTop, width() - Borders().right(), lTop + fStringHeight};
}

tRect tInstGuitar::CellRect(tFretCell aCell) const
{
    const bool lExists = IsValidIndex(fFrets, aCell.Fret) && IsValidIndex(fFretboard.OpenTones, aCell.String);
    // A cell is where the column of its fret crosses the row of its string. A cell that does not
    // exist gives an empty rectangle instead of an access out of range, and painting relies on
    // this too.
    return lExists ? fFrets[aCell.Fret].Intersected(StringRect(aCell.String)) : tRect();
}

// The mouse

std::optional<tFretCell> tInstGuitar::CellAt(tPoint aPoint) const
{
    const int lFret = IndexWhere(fFrets, [&](const tRect& aFret) { return aFret.Contains(aPoint); });
    for (int lString = 0; lString < fFretboard.StringCount(); ++lString)
        if (CellRect({lString, lFret}).Contains(aPoint))
            return tFretCell{lString, lFret};
    return std::nullopt;
}

void tInstGuitar::PointAt(QPointF aPoint)
{
    // A manager that has lost the pointer must hear that it has entered again.
    if (GetDragState() == tDragState::dsOff)
        SetHoverTone(cNoTone);
    // The cell is stored before the tone is announced, because SendInstEvent reads the string from
    // it.
    Change(fMouseCell, CellAt(aPoint.toPoint()));
    SetHoverTone(fMouseCell ? fFretboard.ToneAt(*fMouseCell) : cNoTone);
}

void tInstGuitar::mouseMoveEvent(QMouseEvent* aEvent)
{
    if (MouseEntered())
        Guarded("tInstGuitar.MouseMove", [&] { PointAt(aEvent->position()); });
}

void tInstGuitar::mousePressEvent(QMouseEvent* aEvent)
{
    // The press may come without a move before it, so the cell and the tone are brought up to date
    // before the base class handles it.
    PointAt(aEvent->position());
    tInstLimited::mousePressEvent(aEvent);
}

void tInstGuitar::leaveEvent(QEvent* aEvent)
{
    Change(fMouseCell, std::nullopt);
    tInstLimited::leaveEvent(aEvent);
}

// The manager

void tInstGuitar::SendInstEvent(tInstEvent aEvent, const tInstMsgData& aData)
{
    // The string must be in the note before the manager receives it. With no cell under the
    // pointer, -1 leaves the choice to CalculateOnString.
    if (const tNotePtr lNote = aData.Note())
        lNote->SetOnString(fMouseCell ? fMouseCell->String : -1);
    tInstLimited::SendInstEvent(aEvent, aData);
    InvalidateAll();
}

void tInstGuitar::ProcessManagerEvent(tInstEvent aEvent, const tInstMsgData& aData)
{
    // One tone can change the strings of the others and the marks at the nut, so all is repainted.
    static constexpr tInstEventSet cVisibleEvents{ieToneEnter,   ieToneLeave,         ieMouseDown,
                                                  ieMouseUp,     ieStaffCursorUpdate, ieSelectedAdd,
                                                  ieSelectedDel, ieToneRangeChanged,  ieSelectedVoiceChanged};
    tInstLimited::ProcessManagerEvent(aEvent, aData);
    // New range limits can call for another transposition, which Resized calculates. The repaint
    // below comes after it and shows the new positions.
    if (aEvent == ieToneRangeChanged)
        Resized();
    if (cVisibleEvents.Contains(aEvent))
        InvalidateAll();
}

} // namespace velkora
