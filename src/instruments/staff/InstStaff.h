#pragma once

#include "foundation/help/HelpTopic.h"
#include "glyphs/notation/TTFStyle.h"
#include "instruments/base/InstOffscreenBase.h"
#include "instruments/staff/StaffLayout.h"
#include "instruments/staff/StaffScroller.h"
#include "instruments/staff/StaffTypes.h"
#include "instruments/staff/paint/StaffPitchCurve.h"
#include "music/sheet/SheetTypes.h"
#include "score/voice/VoiceTypes.h"

namespace velkora {

class tImagesStaff;
struct tSkinBtnHost;
class tStaffTruetype;
class tZoomButtons;
struct tEngraving;
struct tPointerSpot;
struct tStaffCanvas;

/// Shows the score of its manager as notation, and turns the mouse on it into instrument events.
///
/// The staff owns no music. It lays the whole score out, lazily, and writes the positions into the notes and the sheet,
/// so a score is shown by one staff at a time. Its bitmap holds only the part that is in view; the play cursor, the
/// playing line, claps and the sung pitch are drawn over that, and cost no layout.
class tInstStaff : public tInstOffscreenBase, public iMultiHelpTopic {
public:
    static constexpr double cMinZoom = 50;
    static constexpr double cMaxZoom = 300;
    /// The least font size of labels and chord symbols, in logical pixels, so that they read at every zoom. At the
    /// normal zoom of a large screen they are larger already.
    static constexpr double cLeastTextSize = 10;

    explicit tInstStaff(QWidget* aParent = nullptr);
    ~tInstStaff() override;

    /// Call it after changing the score without the manager's knowing.
    void SetRecalculate(tCalcNeeded aCalcNeeded = tCalcNeeded::cnAll);
    tCalcNeeded CalcNeeded() const { return fCalcNeeded; }
    /// Does now what the staff would otherwise do before its next paint. Not to be called while painting.
    void UpdateLayout();

    // What is shown

    tTTFStyle TTFStyle() const;
    /// `ttNone` is ignored.
    void SetTTFStyle(tTTFStyle aStyle);
    tStaffTimeNotationMode TimeNotationMode() const { return fTimeNotationMode; }
    void SetTimeNotationMode(tStaffTimeNotationMode aMode) { ChangeLook(fTimeNotationMode, aMode); }
    bool ShowClaps() const { return fShowClaps; }
    void SetShowClaps(bool aValue) { ChangeLook(fShowClaps, aValue); }
    bool ShowPitchCurve() const { return fShowPitchCurve; }
    void SetShowPitchCurve(bool aValue) { ChangeLook(fShowPitchCurve, aValue); }
    bool ShowBarNumbers() const { return fShowBarNumbers; }
    void SetShowBarNumbers(bool aValue) { ChangeLook(fShowBarNumbers, aValue); }
    /// The selected note of the selected voice is coloured, in place of the input cursor.
    bool SelectedVoiceSelectedItemMode() const { return fSelectedVoiceSelectedItemMode; }
    void SetSelectedVoiceSelectedItemMode(bool aValue) { ChangeLook(fSelectedVoiceSelectedItemMode, aValue); }
    /// Dragging a tone sideways changes its accidental. Reads as false while the edit voice allows none.
    bool MouseControlsAccidentals() const;
    void SetMouseControlsAccidentals(bool aValue) { fMouseControlsAccidentals = aValue; }

    // Zoom, in percent

    /// The staff gap is a whole number of pixels, so this may differ from what was set.
    double Zoom() const;
    /// The chosen zoom, which the staff keeps until its size or its number of staves changes.
    void SetZoom(double aZoom, bool aNotify = true);
    QString ZoomStr() const;
    /// In logical units, for that many bars of one note each.
    double GetMinimumStaffWidth(int aBarCount);
    /// Steps down from 100 until that many such bars fit, and notifies of each step.
    void AutoAdjustZoom(int aBarCount);
    /// After the next layout on screen, zooms out without notifying until two rows of at least two bars are in view.
    void AutoZoomTwoRows() { fDoAutoZoom = true; }
    /// At the next layout, zooms out until all bars stand on the first row within the staff, or the zoom is the
    /// smallest.
    void AutoZoomOneRow() { fDoAutoZoomOneRow = true; }
    /// When the staves of a row cannot all be read in the view at the chosen zoom, the staff shows them at a lower
    /// one, without notifying, and goes back to the chosen zoom once they fit there again. It looks again whenever
    /// its size or its number of staves changes, or a layout finds the first row taller than the view; a zoom chosen
    /// in between stays until the next such change.
    bool KeepsRowInView() const { return fKeepsRowInView; }
    void SetKeepsRowInView(bool aValue) { ChangeLook(fKeepsRowInView, aValue); }
    /// The buttons start with the skin `SkinBtnHost_StaffZoom`.
    void SetZoomButtonSkinBtnHost(const tSkinBtnHost* aSkin);

    // The play cursor

    bool PlayCursorEnabled() const { return fPlayCursorEnabled; }
    /// Switching it off also clears the two flags that follow.
    void SetPlayCursorEnabled(bool aValue);
    bool PlayCursorPlaying() const { return fPlayCursorEnabled && fPlayCursorPlaying; }
    void SetPlayCursorPlaying(bool aValue) { fPlayCursorPlaying = aValue; }
    /// A press places the play cursor, and edits nothing.
    bool PlayCursorEnabledClick() const { return fPlayCursorEnabled && fPlayCursorEnabledClick; }
    void SetPlayCursorEnabledClick(bool aValue) { fPlayCursorEnabledClick = aValue; }
    bool PlayCursorSetMode() const { return fNoteToolbarState == tNoteToolbarState::ntsPlayCursor; }
    /// Invalid while the cursor stands at the count-in.
    const tNotePosition& PlayCursorPosition() const { return fPlayCursorPosition; }
    tVoiceNoteIndex PlayCursorSelectedNote() const { return fPlayCursorSelectedNote; }
    void SetPlayCursorSelectedNote(tVoiceNoteIndex aIndex) { Change(fPlayCursorSelectedNote, aIndex); }
    void ResetPlayCursorSelectedNote() { SetPlayCursorSelectedNote({}); }
    void ResetPlayCursor();
    /// To the question's first note that is no rest, and from there to the start.
    void RewindPlayCursor();
    tVoiceNoteIndex GetFirstVoiceNoteIndex() const;
    /// Does nothing while the cursor is off, or stands there already and is not forced.
    void UpdatePlayCursorPosition(const tNotePosition& aPosition, tPlayCursorEventType aType, bool aForce,
                                  bool aSendEvent);

    // Scrolling, and places. The sheet is measured in device pixels from its top left corner.

    void ScrollToTop() { fScroller.SetTop(0); }
    /// To the row of the play cursor.
    void ScrollToStart();
    /// Pans by the distance, in logical units, from where a call with no distance found the staff.
    void SetScrollValues(QPointF aDelta, bool aOnlyWhenNotEditing);
    /// The part of the sheet that is in view.
    tRect VisibleRect() const;
    tPoint ToSheet(QPointF aControlPoint) const;
    /// Whether that point of the control shows the music, not a band or lies outside.
    bool ShowsMusicAt(QPoint aControlPoint) const;
    QPointF FromSheet(QPointF aSheetPoint) const;
    /// Empty while no input cursor is shown.
    const tRect& InputCursorRect() const { return fCachedInputCursorRect; }
    QRectF GetPlayCursorRect() const;
    /// The written tone at that height of the sheet: `cPercussiveTone` on a percussion stave, -1 where there is none.
    int YToNote(int aY) const;

    tHelpTopicDataArray GetHelpTopics() const override;
    void SetInstrumentManager(tMngrBase* aManager) override;
    void ProcessManagerEvent(tInstEvent aEvent, const tInstMsgData& aData) override;
    int MinimumHeight() const override;
    bool IsScrollbarVisible() const override { return fScroller.IsScrollbarVisible(); }
    /// These two are the tones that the pointer can reach.
    int GetLowestMidiTone() const override;
    int GetHighestMidiTone() const override;
    int GetHoverMidiTone() const override;

    /// The height, in logical units, of the band along the bottom that the note toolbar takes while it cannot float
    /// below the music; 0 while it shows no tools. The music is then shown above the band.
    void SetToolbarRoom(int aRoom);
    /// While the music is shown above the toolbar.
    bool IsToolbarDocked() const { return fToolbarDocked; }

    tStaffZoomChangedEvent OnZoomChanged;
    tFitFloatingBarProc OnFitFloatingBar;
    /// A handle of an excerpt was dragged to the note at that position. Without a handler no handles are shown.
    tOnSubBarPositionChangedEvent OnSubBarPositionChanged;

protected:
    void Resized() override;
    int ReservedBottom() const override { return fToolbarDocked ? fToolbarRoom : 0; }
    void PaintOffscreen(const tRect& aRect) override;
    void PaintClient(QPainter& aPainter, const tRect& aRect) override;
    void showEvent(QShowEvent* aEvent) override;
    void wheelEvent(QWheelEvent* aEvent) override;
    void mousePressEvent(QMouseEvent* aEvent) override;
    void mouseMoveEvent(QMouseEvent* aEvent) override;
    void mouseReleaseEvent(QMouseEvent* aEvent) override;

private:
    struct tPress;

    template <class tValue>
    void ChangeLook(tValue& aField, tValue aValue)
    {
        if (Change(aField, aValue))
            SetRecalculate();
    }

    /// None without a score. An event to the manager may replace the score, so ask again after each.
    std::optional<tEngraving> Engraving() const;
    tVoiceStaffPtr GetStaffSelectedVoice() const;
    bool IsAnswered() const;
    bool IsBeingEdited() const;

    // Events from the manager
    void AddPitches(const tListOfPitch* aPitches);
    void PlaceLastClap();
    void SetBarPlaying(int aBarNum);
    void ReserveToneRange();
    void DoNoteToolbarChanged(const tToolbarInfo* aInfo);

    // Layout
    void ScheduleLayout();
    void DoRecalculate();
    void PrepareSheet(const tEngraving& aEngraving);
    void FitToSheet();
    void DockToolbar(bool aDocked);
    int UsableWidth() const;
    void FollowScreenScale();
    double GapAtNormalZoom() const;
    /// The gap that the zoom gives, within the limits of the zoom.
    int GapAt(double aZoom) const;
    /// Gives the renderer the least size of the texts that must be read, at the screen's scale.
    void FollowLeastTextSize();
    /// Changes the gap, and nothing that a chosen zoom does.
    bool ApplyZoom(double aZoom);
    bool ShowsFirstRowWhole() const;
    void FitRowToView();
    bool ApplyAutoZoomTwoRows();
    void ApplyAutoZoomOneRow();

    // Cursors
    void UpdateInputCursor(const tEngraving& aEngraving);
    void UpdateSelectedItem(const tVoiceListStaff& aVoices);
    void TogglePlayCursorTool(const tNote* aToolbarNote);
    tNotePosition DefaultPlayCursorPosition() const;

    // Painting
    const tImagesStaff* StaffImages() const;
    void PaintToOffscreenBmp(const tEngraving& aEngraving);
    void PaintOverlays(const tStaffCanvas& aCanvas) const;
    void PaintAccidentalPicker(const tStaffCanvas& aCanvas) const;

    // A press. Those that answer do so with false when the press ends with them.
    bool MouseDown(Qt::MouseButton aButton, tPoint aPoint, bool aIsOnStaff);
    bool PressOnSheet(tPress& aPress);
    bool ChooseTargetVoice(tPress& aPress);
    bool SelectVoiceOfStave(tPress& aPress);
    bool PassClickAreas(const tPress& aPress);
    tVoiceNoteIndex SetSelectedNotePositionClick(tPoint aPoint);
    bool PressInVoice(tPress& aPress);
    bool PressesNote(const tNote* aNote, bool aIsOnNote) const;
    void MoveInputCursor(tPress& aPress);
    void SendNotePress(tPress& aPress);
    bool StartsInput(const tPress& aPress) const;
    void SelectStaffVoice(const tVoiceStaff* aVoice);
    bool IsSoloEnabled() const;
    void SetStaffSoloSelectedVoice(bool aValue);

    // Moving the pointer
    void MouseMove(tPoint aPoint);
    void MouseMoveOnStaff(tPoint aPoint);
    void TrackHoverNote(const tNotePtr& aNote);
    void DragAccidental(int aX);
    int AccidentalDragStep() const;
    tIsSubBarMouseDownMode SubBarHandleAt(tPoint aPoint) const;
    bool HandleSubBarMouse(tPoint aPoint, bool aIsPressing);
    void UpdateMouseCursorMode(const tPointerSpot& aSpot);
    void SetMouseCursorMode(tMouseCursorMode aMode);

    std::unique_ptr<tStaffTruetype> fTTF; ///< Never null. It holds the staff gap.
    double fScaleFactor;                  ///< The screen scale that the gap was chosen for.
    tStaffTimeNotationMode fTimeNotationMode = tStaffTimeNotationMode::tnTimeProportional;
    bool fShowClaps = true;
    bool fShowPitchCurve = false;
    bool fShowBarNumbers = false;
    bool fMouseControlsAccidentals = false;

    tCalcNeeded fCalcNeeded = tCalcNeeded::cnAll;
    tStaffLayout fLayout;
    tStaffPitchCurve fPitchCurve;
    bool fLayoutIsScheduled = false;
    bool fBitmapIsStale = true;
    bool fDoAutoZoom = false;
    bool fDoAutoZoomOneRow = false;
    bool fKeepsRowInView = false;
    bool fZoomIsHeld = false;              ///< A zoom was chosen since the size or the staves last changed.
    bool fSizeChanged = false;             ///< Since the last look at the rows.
    int fStavesFitted = 0;                 ///< The number of staves at the last look at the rows.
    std::optional<double> fChosenZoom;     ///< Set while the zoom shown is below the chosen one.
    std::pair<int, int> fFloatingBarPlace; ///< As last passed to `OnFitFloatingBar`.
    int fToolbarRoom = 0;
    bool fToolbarDocked = false;
    int fMusicHeight = 0; ///< The height of the sheet that shows anything, with the margin below its rows.

    tStaffScroller fScroller;
    tZoomButtons* fZoomButtons;
    int fScrollBeginScrollPos = 0;
    int fBarPlaying = -1;

    tRect fCachedInputCursorRect;
    tNoteToolbarState fNoteToolbarState = tNoteToolbarState::ntsNormal;
    bool fSelectedVoiceSelectedItemMode = false;
    tVoiceNoteIndex fSelectedVoiceSelectedItem;
    bool fPlayCursorEnabled = false;
    bool fPlayCursorPlaying = false;
    bool fPlayCursorEnabledClick = false;
    tNotePosition fPlayCursorPosition{0, 0};
    tVoiceNoteIndex fPlayCursorSelectedNote;

    int fMouseClickXpos = 0;
    int fAccidentalAtPress = cNoAccidental;
    std::optional<tNoteWeakPtr> fMouseHoverNote;
    bool fMouseCursorIsHeld = false; ///< The pointer keeps its shape while it drags.
    tIsSubBarMouseDownMode fIsSubBarMouseDownMode = tIsSubBarMouseDownMode::smdOff;
};

} // namespace velkora
