/*
 * Holds the user's texts in one list indexed by text id and replaces them when a language is
 * loaded. LoadLanguage reads the whole file first, then rebuilds the list in steps that depend on
 * each other, and tells the subscribers last. The reading methods look up an id and adapt the text
 * for its use, for example without accelerator marks or with another text inserted.
 */
#include "foundation/texts/Texts.h"

#include "foundation/TextIds.h"
#include "foundation/core/Check.h"
#include "foundation/core/Guarded.h"
#include "foundation/core/Lists.h"
#include "foundation/core/Numbers.h"
#include "foundation/files/Files.h"
#include "foundation/files/TextFiles.h"
#include "foundation/messages/Messages.h"
#include "foundation/texts/Languages.h"
#include "foundation/texts/Strings.h"

#include <QFile>

namespace velkora {

tProgStr gProgStr;

namespace {

struct tBuiltInText {
    int ID;
    const char* Wording;
};

/// What is needed to say that the language file is missing.
constexpr tBuiltInText cStartingTexts[] = {{text::Error, "Error"}, {text::FileNotFound, "File not found"}};

/// These are the same in every language.
constexpr tBuiltInText cFixedTexts[] = {
    {text::PlaybackInstruments, "Playback instruments"},
    {text::PlaybackMidiInstrument, "Midi instrument"},
    {text::EvaluatedVoice, "Evaluated voice"},
    {text::AccompanimentVoices, "Accompaniment voices"},
    {text::UseInstrumentProfile, "Use Instrument Profile"},
    {text::FirstIsSample, "#1 is sample"},
    {text::DownloadNewUpdates, "Download new updates when available"},
    {text::ShowAnswerAfterEachQuestion, "Show answer after each question"},
    {text::IncludeQuestionAndAnswer, "Include Question and Answer in result"},
    {text::ClearDynamicContent, "Clear Dynamic Content"},
    {text::DynamicContentCleared,
     "The Dynamic Content cache has been successfully cleared. Please restart Velkora to apply the changes"},
    {text::DynamicContentClearFailed, "Error clearing the Dynamic Content cache"},
    {text::ClearDynamicContentAndReset, "Clear Dynamic Content and Reset status"},
    {text::NotationSoundRelationHint, "Set the relation between notation and sound in semitones"},
};

/// Texts that quote the caption of a button.
constexpr struct {
    // The text with this id has a "%s" that takes the text with the id in Caption.
    int ID;
    int Caption;
} cQuotingTexts[] = {
    {text::PressToBegin, text::NewQuestion},
    {text::PressToContinue, text::NewQuestion},
    {text::PressToHear, text::PlayQuestion},
};

std::vector<QString> StartingLines()
{
    // One more than the last id, so that each id from 0 to 7100 is itself the index.
    std::vector<QString> lLines(tProgStr::cLastTextID + 1);
    for (const auto& [lID, lWording] : cStartingTexts)
        lLines[lID] = lWording;
    return lLines;
}

QStringList ReadTextFile(const QString& aPath)
{
    // Not in text mode, which would drop a carriage return that stands alone inside a text.
    QFile lFile(aPath);
    // Reported with the path and the system's reason. LoadLanguage runs this inside Guarded and
    // has not yet touched the current texts.
    if (!lFile.open(QIODevice::ReadOnly))
        Raise("%s: %s", aPath, lFile.errorString());
    return DecodeLines(lFile.readAll());
}

/// A semicolon marks a line as a remark, except among its first five characters.
bool IsRemark(QStringView aLine)
{
    constexpr int cFirstRemarkColumn = 5;
    // In "12=a;b" the semicolon has index 4 and belongs to the text; in "123=a;b" it has index 5
    // and makes the line a remark. A line that begins with a semicolon passes here, but ApplyLines
    // drops it because ";12" is no number.
    return aLine.indexOf(u';') >= cFirstRemarkColumn;
}

} // namespace

tProgStr::tProgStr()
    : fLines(StartingLines())
{
}

QString tProgStr::operator[](int aID) const
{
    // Ids outside the list, negative ones included, give the empty text. Methods that read fLines
    // directly do without this test and rely on ids within the range.
    return IsValidIndex(fLines, aID) ? fLines[aID] : QString();
}

bool tProgStr::LoadLanguage(const QString& aLangFolder, const QString& aLangName)
{
    const QString lPath = aLangFolder + aLangName + ".lan";
    if (!OSFileExists(lPath)) {
        // Before the first load this wording comes from the starting texts, which is why they
        // exist.
        OSShowMessage(omtAlert, fLines[text::FileNotFound] + '\n' + lPath);
        return false;
    }
    QStringList lFileLines;
    if (!Guarded("tProgStr.LoadLanguage", [&] { lFileLines = ReadTextFile(lPath); }))
        return false;

    // Starts afresh, so that a text the new file lacks does not stay behind in the old language,
    // and so that AddTempLines finds its places empty.
    fLines = StartingLines();
    ApplyLines(lFileLines);
    // Needs the file's lines in place, since both the quoting text and the caption come from them.
    // The result is stored, so later readers get the finished sentence.
    for (const auto& [lID, lCaption] : cQuotingTexts)
        fLines[lID] = WithInsert(lID, lCaption);
    AddTempLines();
    // Set before the subscribers are told, so that they already see the new name and texts.
    fLanguage = aLangName;
    fSubscribers.DoNotify();
    return true;
}

void tProgStr::ApplyLines(const QStringList& aFileLines)
{
    for (const QStringView lLine : aFileLines) {
        // Only the first "=" separates: "12=a=b" gives text 12 the wording "a=b". If an id occurs
        // twice, the later line wins.
        const auto lEquals = lLine.indexOf(u'=');
        if (lEquals < 0 || IsRemark(lLine))
            continue;
        bool lIsNumber = false;
        const int lID = lLine.first(lEquals).toInt(&lIsNumber);
        if (lIsNumber && IsValidIndex(fLines, lID))
            fLines[lID] = lLine.sliced(lEquals + 1).toString();
    }
}

void tProgStr::AddTempLines()
{
    // Runs after ApplyLines, so that Check can notice a file that already uses one of these ids.
    for (const auto& [lID, lWording] : cFixedTexts) {
        Check(fLines[lID].isEmpty(), "_WARNINTERNAL_tProgStr.AddTempLines: Overwrites nonempty line: %d=%s", lID,
              fLines[lID]);
        fLines[lID] = lWording;
    }
}

QString tProgStr::GetLanguageCode() const
{
    return tLanguagesBase::LangNameToLangCode(fLanguage);
}

void tProgStr::AddNotifyMeOnLoad(const tOwner& aOwner, tNotifyEvent aNotify, const QString& aCaller, bool aHiPri)
{
    // The immediate call must come before the event is moved into the list, which may leave
    // aNotify empty.
    if (LanguageIsLoaded())
        aNotify();
    fSubscribers.AddNotify(aOwner, std::move(aNotify), aCaller, aHiPri);
}

void tProgStr::RemoveNotify(const tOwner& aOwner)
{
    fSubscribers.RemoveNotify(aOwner);
}

QString tProgStr::Str(int aID) const
{
    return RemoveAmp((*this)[aID]);
}

QString tProgStr::StrNoColon(int aID) const
{
    return RemoveColon((*this)[aID]);
}

QString tProgStr::WithFallBack(const std::vector<int>& aIDs) const
{
    Check(!aIDs.empty(), "_WARNINTERNAL_tProgStr.WithFallBack: list is empty");
    for (const int lID : aIDs)
        if (QString lText = (*this)[lID]; !lText.isEmpty())
            return lText;
    // Reached when none of the ids has a text.
    return {};
}

QString tProgStr::WithInsert(int aID, int aIDToInsert) const
{
    const QString lText = (*this)[aID];
    return lText.contains("%s") ? OSFormat(lText, (*this)[aIDToInsert]) : lText;
}

QString tProgStr::GetColon(int aTrailingSpaces) const
{
    const QString& lColon = fLines[text::Colon];
    // The language may bring its own colon. A negative number of spaces counts as none.
    return (lColon.isEmpty() ? ":" : lColon) + QString(std::max(aTrailingSpaces, 0), u' ');
}

QStringList tProgStr::GetLinesInRange(int aFromID, int aToID) const
{
    QStringList lTexts;
    // The ends must differ: a range of a single id does not pass and gives an empty list.
    if (!Check(aToID > aFromID, "_WARNINTERNAL_tProgStr.GetLinesInRange: aToIndex:%d  aFromIndex:%d", aToID, aFromID))
        return lTexts;
    // Clamped to the ids that exist, so 7090 to 8000 reads 7090 to 7100.
    for (int lID = std::max(aFromID, 0); lID <= std::min(aToID, cLastTextID); ++lID)
        if (!fLines[lID].isEmpty())
            lTexts.append(fLines[lID]);
    return lTexts;
}

} // namespace velkora
