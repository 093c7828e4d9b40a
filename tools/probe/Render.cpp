// The sub-command that imports a score and draws it with the staff.

#include "Command.h"
#include "instruments/artwork/InstArtwork.h"
#include "instruments/managers/MngrBase.h"
#include "instruments/staff/InstStaff.h"
#include "library/musicxml/MusicXMLImporter.h"
#include "music/keys/TonesNaming.h"
#include "score/lists/VoiceListImportMusicXml.h"
#include "score/voice/VoiceStaff.h"

#include <QFileInfo>

namespace velkora::probe {
namespace {

constexpr QSize cPageSize(1200, 1600);

void Import(const QString& aPath, tVoiceListStaff& aScore)
{
    if (!QFileInfo(aPath).isFile())
        throw tBadInput(aPath + " is not a file");
    tMusicXMLImporter lImporter;
    if (const tMusicXMLImportResult lResult = lImporter.ImportXmlFile(aPath, aScore); !IsAcceptance(lResult))
        throw tBadInput(aPath + ": " + cMusicXMLImportResultTexts.Name(lResult));
    aScore.RealVoices().SetVisible(true);
    aScore.SyncVoiceLengths();
    aScore.UpdateTimeSignatureSettings(false);
    aScore.SheetParams().SetPageLabel(lImporter.Title());
}

void Render(const QStringList& aArguments)
{
    const bool lIsJazz = aArguments.size() > 2;
    if (lIsJazz && aArguments[2] != "jazz")
        throw tBadInput("the only style besides the classic one is jazz");
    gTonesNaming = std::make_unique<tTonesNaming>();
    tVoiceListImportMusicXml lScore;
    Import(aArguments[0], lScore);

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

    QImage lPage(cPageSize, QImage::Format_RGB32);
    lStaff.render(&lPage, {}, {}, {});
    if (!lPage.save(aArguments[1], "PNG"))
        throw tBadInput(aArguments[1] + " cannot be written");
}

const bool cRegistered = Register({"render", "FILE OUT.png [jazz]", Render});

} // namespace
} // namespace velkora::probe
