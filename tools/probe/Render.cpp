// The sub-command that imports a score and draws it with the staff.

#include "Command.h"
#include "Scores.h"
#include "instruments/artwork/InstArtwork.h"
#include "instruments/managers/MngrBase.h"
#include "instruments/staff/InstStaff.h"
#include "library/scores/LibScore.h"
#include "score/lists/VoiceListEdit.h"

namespace velkora::probe {
namespace {

constexpr QSize cPageSize(1200, 1600);

// The result refers into the score that aImport holds, so the import has to outlive every use of
// it.
tVoiceListStaff& PreparedScore(const tScoreImport& aImport)
{
    // A refused import has no score. Its message may run over several lines, and simplified()
    // folds them into one.
    if (!aImport.Score)
        throw tBadInput(aImport.Message().simplified());
    tVoiceListStaff& lScore = aImport.Score->VoiceList();
    lScore.RealVoices().SetVisible(true);
    lScore.SyncVoiceLengths();
    lScore.UpdateTimeSignatureSettings(false);
    lScore.SheetParams().SetPageLabel(aImport.Score->Title());
    return lScore;
}

void Render(const QStringList& aArguments)
{
    // The style is checked before the import, so a misspelt one fails without reading the score or
    // touching the output file.
    const bool lIsJazz = aArguments.size() > 2;
    if (lIsJazz && aArguments[2] != "jazz")
        throw tBadInput("the only style besides the classic one is jazz");
    // This is a named local because lScore, the manager and the staff go on using the score inside
    // it until the page is drawn.
    const tTimedImport lImport = ImportFile(aArguments[0]);
    tVoiceListStaff& lScore = PreparedScore(lImport);

    tMngrStandalone lManager;
    lManager.SetVoiceList(&lScore);
    tInstArtwork lArtwork;
    tInstStaff lStaff;
    lStaff.resize(cPageSize);
    lArtwork.Dress(lStaff);
    lStaff.SetInstrumentManager(&lManager);
    lStaff.SetTTFStyle(lIsJazz ? tTTFStyle::ttJazz : tTTFStyle::ttClassical);
    lStaff.SetShowBarNumbers(true);
    // As the score editor does, so that short notes do not make the bars wider than the page.
    if (lScore.SheetParams().ShortestNoteValue() <= tNoteValue::nv16th)
        lStaff.SetTimeNotationMode(tStaffTimeNotationMode::tnPropFixed2);

    // The picture has the size that the staff was given above, so the drawing is neither cropped
    // nor padded.
    QImage lPage(cPageSize, QImage::Format_RGB32);
    lStaff.render(&lPage, {}, {}, {});
    // The format is named, so the output is a PNG whatever extension the file name has.
    if (!lPage.save(aArguments[1], "PNG"))
        throw tBadInput(aArguments[1] + " cannot be written");
}

const bool cRegistered = Register({"render", "FILE OUT.png [jazz]", Render});

} // namespace
} // namespace velkora::probe
