/*
 * Gives the staff tests a fixture that joins a staff, its artwork, a manager and a score, with a
 * staff that records the events it sends. A test writes its voices, then calls Show, which hands
 * the score to the manager and has the sheet laid out, and only then reads positions from notes
 * and staves to point at them or to probe their pixels.
 */
#pragma once

#include "controls/base/ScreenScale.h"
#include "instruments/artwork/InstArtwork.h"
#include "instruments/managers/MngrBase.h"
#include "instruments/staff/InstStaff.h"
#include "support/Files.h"
#include "support/Printers.h"
#include "support/Reports.h"
#include "support/Time.h"
#include "support/controls/ControlsTest.h"
#include "support/music/Naming.h"
#include "support/score/Editing.h"

#include <QTest>

#include <gmock/gmock.h>

namespace velkora::test {

using enum tInstEvent;
using enum tSheetParamsOption;
using enum tTimeSignatureIndex;
using testing::ElementsAre;

/// A staff that notes what it tells its manager, apart from the tones that the pointer passes.
class tRecordingStaff : public tInstStaff {
public:
    // Empties the list, so each call gives the events since the last one.
    QStringList TakeEvents() { return std::exchange(fEvents, {}); }

    tInstMsgData LastData;

private:
    // Recording is a side path: an event, noted or not, still goes on to the base class, so the
    // manager reacts as usual.
    void SendInstEvent(tInstEvent aEvent, const tInstMsgData& aData) override
    {
        if (!IsAnyOf(aEvent, ieToneEnter, ieToneLeave, ieInstrumentEnter, ieInstrumentLeave, ieMouseMoveOnNote,
                     ieMouseUp)) {
            fEvents << cInstEventStr.Name(aEvent);
            LastData = aData;
        }
        tInstStaff::SendInstEvent(aEvent, aData);
    }

    QStringList fEvents;
};

/// A staff of 800 by 400 on a score in 4/4 with a treble stave.
template <class tManager = tMngrBase, class tScore = tTestScore>
class tStaffTest : public tControlsTest {
protected:
    tStaffTest()
    {
        fStaff.resize(800, 400);
        fArtwork.Dress(fStaff);
        fStaff.SetInstrumentManager(&fManager);
    }

    ~tStaffTest() override { gScreenScale.SetScaleFactor(1); }

    tSheetParams& Sheet() { return fScore.SheetParams(); }

    void Show()
    {
        fScore.UpdateTimeSignatureSettings(false);
        // Only the first call hands over the score; later ones just lay it out again.
        if (!fManager.Voices())
            fManager.SetVoiceList(&fScore);
        fStaff.SetRecalculate();
        fStaff.show();
        Settle();
    }

    tVoiceStaff& WriteOnStave(int aStave, const QString& aText, tVoiceRole aRole = tVoiceRole::vrNone)
    {
        tVoiceStaff& lVoice = *fScore.AddNew(aRole);
        lVoice.SetStaffDestStave(aStave);
        if (!lVoice.HasPitch())
            lVoice.SetStemDirectionSetting(tStemDirectionSetting::sdAlwaysUp);
        lVoice.SetVisible(true);
        WriteVoice(lVoice, aText);
        return lVoice;
    }

    static tPoint Head(const tNote& aNote) { return {aNote.XPos(), aNote.YPos()}; }
    static QString Repeated(const QString& aBar, int aCount) { return (aBar + " | ").repeated(aCount); }

    // The points are the sheet's.
    QPoint OnScreen(tPoint aPoint) const { return fStaff.FromSheet(aPoint).toPoint(); }
    void Hover(tPoint aPoint) { MovePointer(fStaff, OnScreen(aPoint)); }
    void Press(tPoint aPoint) { QTest::mousePress(&fStaff, Qt::LeftButton, {}, OnScreen(aPoint)); }
    void Drag(tPoint aPoint) { MovePointer(fStaff, OnScreen(aPoint), Qt::LeftButton); }

    void Release()
    {
        // No position is given, so QTest releases at the centre of the widget, not where the press
        // was.
        QTest::mouseRelease(&fStaff, Qt::LeftButton);
        Settle();
    }

    void Click(tPoint aPoint)
    {
        Press(aPoint);
        Release();
    }

    // Each call paints the staff anew, so the pixel shows what has changed since the last one.
    QRgb PixelAt(tPoint aPoint) { return Painted(fStaff).pixel(OnScreen(aPoint)); }

    // Members are destroyed in reverse order, so the staff goes before the manager and the score
    // that it works on.
    tScopedTonesNaming fNaming;
    tInstArtwork fArtwork;
    tScore fScore;
    tManager fManager;
    tRecordingStaff fStaff;
};

} // namespace velkora::test
