/*
 * Paints the staff in two stages. `PaintOffscreen` settles the layout and redraws the bitmap of
 * the visible part only if it is stale. `PaintClient` lets the base class paint, continues the
 * paper behind a docked toolbar, and draws the changing overlays on top, so these need no new
 * bitmap. Both stages shift the painter so that the drawing code works in sheet coordinates.
 */
#include "controls/base/ScreenScale.h"
#include "foundation/core/Guarded.h"
#include "glyphs/Painting.h"
#include "instruments/artwork/ImagesStaff.h"
#include "instruments/staff/InstStaff.h"
#include "instruments/staff/paint/Layers.h"

namespace velkora {

namespace {

/// The picker stands at the top of the view, and is left out for a tone that it would cover.
constexpr int cSemitonesBelowPicker = 21;

} // namespace

const tImagesStaff* tInstStaff::StaffImages() const
{
    // Null when the frames are of another class, so callers need a fallback: plain paper colour,
    // no input cursor, no picker.
    return dynamic_cast<const tImagesStaff*>(Frames());
}

void tInstStaff::PaintOffscreen(const tRect&)
{
    if (fScaleFactor != gScreenScale.ScaleFactor())
        ScheduleLayout();
    DoRecalculate();
    // The flag is cleared only once there is an engraving; without a score the bitmap stays stale
    // until one arrives.
    if (const auto lEngraving = Engraving(); lEngraving && std::exchange(fBitmapIsStale, false))
        PaintToOffscreenBmp(*lEngraving);
}

void tInstStaff::PaintToOffscreenBmp(const tEngraving& aEngraving)
{
    if (fOffscreenBitmap.isNull())
        return;
    QPainter lPainter(&fOffscreenBitmap);
    const tImagesStaff* lImages = StaffImages();
    Guarded("tInstStaff.PaintToOffscreenBmp - section A:", [&] {
        // Becomes true only after the background is filled, so a fill that throws leaves the
        // bitmap marked as not opaque.
        fBitmapIsOpaque = false;
        if (lImages)
            lImages->DrawStaffBackground(lPainter, fOffscreenBitmap.rect());
        else
            lPainter.fillRect(fOffscreenBitmap.rect(), tImagesStaff::cPaperColor);
        fBitmapIsOpaque = !lImages || lImages->StaffBackgroundIsOpaque();
    });

    const tStaffCanvas lCanvas{aEngraving, lPainter, fLayout, VisibleRect()};
    lPainter.setRenderHint(QPainter::Antialiasing);
    // The background above was filled in bitmap coordinates; from here on they are those of the
    // sheet. With the view's top at 300, a note at 340 lands on bitmap row 40.
    lPainter.translate(-lCanvas.View.TopLeft());
    Guarded("tInstStaff.PaintToOffscreenBmp - staff:", [&] { DrawStaves(lCanvas, fShowBarNumbers); });
    Guarded("tInstStaff.PaintToOffscreenBmp - section B", [&] {
        // Drawn after the staves and before the notes, so the cursor covers the lines but not the
        // heads.
        if (lImages && !PlayCursorSetMode() && !fCachedInputCursorRect.IsEmpty())
            lImages->DrawInputCursor(lPainter, fCachedInputCursorRect);
    });
    DrawNotes(lCanvas);
    Guarded("tInstStaff.PaintToOffscreenBmp: Error painting externals", [&] {
        DrawNoteShapes(lCanvas);
        DrawBarLines(lCanvas);
    });
    Guarded("tInstStaff.PaintToOffscreenBmp - section C", [&] { DrawPageLabel(lCanvas); });
}

void tInstStaff::PaintClient(QPainter& aPainter, const tRect& aRect)
{
    tInstOffscreenBase::PaintClient(aPainter, aRect);
    if (const tRect lView = ViewArea(aRect); lView.Bottom < aRect.Bottom) {
        // The band of the toolbar continues the paper of the music above it.
        const QRectF lBand(QPointF(aRect.Left, lView.Bottom), QPointF(aRect.Right, aRect.Bottom));
        if (const tImagesStaff* lImages = StaffImages())
            lImages->DrawStaffBackground(aPainter, lBand);
        else
            aPainter.fillRect(lBand, tImagesStaff::cPaperColor);
    }
    const auto lEngraving = Engraving();
    // The overlays read positions that the layout writes, so they are left out while a layout is
    // due or the voices are being updated.
    if (!lEngraving || fCalcNeeded != tCalcNeeded::cnNone || lEngraving->Voices.IsUpdating())
        return;

    const tPainterScope lScope(aPainter);
    // Keeps the overlays off the toolbar's band.
    aPainter.setClipRect(ViewArea(aRect).ToQRect(), Qt::IntersectClip);
    aPainter.translate(FromSheet({}));
    // The painter counts in logical units, the sheet in device pixels. At a scale factor of 2,
    // sheet x 100 lies 50 units right of the sheet's origin.
    aPainter.scale(1 / fScaleFactor, 1 / fScaleFactor);
    Guarded("tInstStaff.PaintToOffscreenBmp - section C", [&] {
        PaintOverlays({*lEngraving, aPainter, fLayout, VisibleRect()});
    });
}

void tInstStaff::PaintOverlays(const tStaffCanvas& aCanvas) const
{
    if (OnSubBarPositionChanged)
        DrawSubBars(aCanvas, fIsSubBarMouseDownMode);
    if (fShowClaps)
        DrawClaps(aCanvas);
    fPitchCurve.Draw(aCanvas);
    DrawPlayCursor(aCanvas, GetPlayCursorRect(), PlayCursorSetMode());
    DrawBarPlayingLine(aCanvas, fBarPlaying);
    PaintAccidentalPicker(aCanvas);
}

void tInstStaff::PaintAccidentalPicker(const tStaffCanvas& aCanvas) const
{
    const tNote* lTone = ManagersDragTone();
    // If 84 is the highest reachable tone, 63 is 21 semitones below it and shows the picker, while
    // 64 does not.
    if (lTone && GetDragState() == tDragState::dsDragOn && InstrumentsHoverTone() && MouseControlsAccidentals()
        && StaffImages() && lTone->Tone() > 0 && GetHighestMidiTone() - lTone->Tone() >= cSemitonesBelowPicker)
        tImagesStaff::DrawMouseAccidentals(aCanvas.Painter, aCanvas.TTF, lTone->NoteRect().Center().x(),
                                           aCanvas.View.Top, 2 * AccidentalDragStep());
}

} // namespace velkora
