#pragma once

#include "library/musicxml/Harmony.h"
#include "library/musicxml/ImportState.h"

#include <map>
#include <set>

namespace velkora::musicxml {

/// Reads the `part` elements of an entry of the part list into its voice, which ends up monophonic and in the values
/// that the staff can draw. A file may write one part in several of them: their measures stand in the same bars, as
/// voices of that part do, and the voice is completed once, when the last of them is read.
class tPartReader {
public:
    tPartReader(const tScorePart& aScorePart, tDocumentState& aDocument);

    void Read(tXmlNode aPart);
    void Complete();

private:
    void ParseMeasure(tXmlNode aMeasure);
    void ParseMeasureHeader(tXmlNode aMeasure);
    void ParseMeasureChild(tXmlNode aChild);
    /// In free time, a run of notes in a measure becomes a bar for each.
    void ParseFreeOrTimedNote(tXmlNode aNote);
    std::optional<int> MoveDuration(tXmlNode aMove);
    void ParseForward(tXmlNode aForward);
    void ParseBarline(tXmlNode aBarline);

    void KeepMeasuredBars();
    void CompleteVoice();
    void ConvertUnsupportedNotes();
    void MakeMonophonic();
    /// Names the first measure of each bar, or the part where none of them has one.
    void RemarkInBars(tMusicXMLImportErrorType aKind, const QString& aMessage, const std::set<int>& aBars);
    void CloseUpShortBars();

    QString fId;
    tPartState fPart;
    std::vector<tHarmonyMark> fHarmonies;
    bool fHasRepeat = false;
    bool fHasEnding = false;
    /// Of any of its `part` elements.
    bool fIsCutOff = false;
    bool fIsRead = false;
    int fPickupTicks = 0;
    bool fBarHasNote = false;
    std::size_t fMeasureIndex = 0;
    /// The number of the first measure of each bar, as the file writes it.
    std::map<int, tMeasureName> fMeasureOfBar;
};

} // namespace velkora::musicxml
