/*
 * Exports the titles and descriptions of a course to the clipboard as lines of key and value, and
 * imports them again. Both ways build the same list with `TextsOf`, which joins each key to the
 * present text and to a setter, so the keys agree as long as modules and lessons keep their
 * places. Escaping holds each text to a single line.
 */
#include "courses/TextIds.h"
#include "courses/model/Course.h"
#include "foundation/files/TextFiles.h"
#include "foundation/messages/Messages.h"
#include "foundation/texts/Texts.h"

namespace velkora {
namespace {

/// One text of a course, under a key such as "ChordId.2.3.Title".
struct tCourseText {
    QString Key;
    QString Value;
    // Refers to the owner directly, so it must not outlive that header, module or lesson.
    std::function<void(const QString&)> Set;
};

template <class tOwner>
tCourseText TitleOf(const QString& aPlace, tOwner& aOwner)
{
    return {aPlace + ".Title", aOwner.OwnTitle(), [&aOwner](const QString& aText) { aOwner.SetTitle(aText); }};
}

template <class tOwner>
tCourseText DescriptionOf(const QString& aPlace, tOwner& aOwner)
{
    return {aPlace + ".Description", aOwner.Description(),
            [&aOwner](const QString& aText) { aOwner.SetDescription(aText); }};
}

// The header is passed separately because its setters need a mutable one, which a const course
// cannot give. Modules and lessons are reached through pointers, so their setters change the
// course itself.
std::vector<tCourseText> TextsOf(const tCourse& aCourse, tCourseHeader& aHeader)
{
    std::vector lTexts{TitleOf("Course", aHeader), DescriptionOf("Course", aHeader)};
    for (const tExerciseID lActivity : aCourse.Activities()) {
        for (const tCourseModulePtr& lModule : aCourse.GetModuleList(lActivity).Modules()) {
            const QString lModulePlace = OSFormat("%s.%d", cExerciseShortNames.Name(lActivity), lModule->Index() + 1);
            lTexts.push_back(TitleOf(lModulePlace, *lModule));
            for (const tCourseLessonPtr& lLesson : lModule->Lessons()) {
                const QString lPlace = OSFormat("%s.%d", lModulePlace, lLesson->IndexInModule() + 1);
                lTexts.push_back(TitleOf(lPlace, *lLesson));
                lTexts.push_back(DescriptionOf(lPlace, *lLesson));
            }
        }
    }
    return lTexts;
}

QString Escaped(QString aText)
{
    // Backslashes go first, or those added for the line breaks would be doubled too.
    return aText.replace('\\', R"(\\)").replace('\n', R"(\n)").replace('\r', R"(\r)");
}

QString Unescaped(const QString& aText)
{
    // Splitting at the doubled backslashes keeps each from pairing with the letter behind it:
    // `C:\\new` becomes `C:` and `new`, and is joined to `C:\new` with no line break.
    QStringList lParts = aText.split(R"(\\)");
    for (QString& lPart : lParts)
        lPart.replace(R"(\n)", "\n").replace(R"(\r)", "\r");
    return lParts.join('\\');
}

void ReportUnplaced(const QStringList& aKeys)
{
    constexpr int cMostShown = 10;
    // The message counts all the keys but lists no more than the first ten.
    if (!aKeys.isEmpty())
        OSShowMessage(omtGeneral, Text(text::CourseTextsNotPlaced, aKeys.size()), aKeys.mid(0, cMostShown).join('\n'));
}

} // namespace

void tCourse::ExportTextToClipboard() const
{
    // A copy satisfies `TextsOf` in a const method; the export calls no setter.
    tCourseHeader lHeader = fHeader;
    QString lLines;
    for (const tCourseText& lText : TextsOf(*this, lHeader))
        lLines += lText.Key + '=' + Escaped(lText.Value) + '\n';
    OSSetClipboardText(lLines);
}

bool tCourse::ImportTextFromClipboard()
{
    constexpr int cLongestKeyShown = 60;
    std::vector<tCourseText> lTexts = TextsOf(*this, fHeader);
    QStringList lUnplaced;
    bool lChanged = false;
    for (const QString& lLine : SplitLines(OSGetClipboardText())) {
        const QString lKey = lLine.section('=', 0, 0).trimmed();
        if (lLine.trimmed().isEmpty())
            continue;
        const auto lText = std::ranges::find(lTexts, lKey, &tCourseText::Key);
        // A line without `=` is refused even if its key is known, since its missing value would
        // read as empty and wipe the text. Only the first `=` separates, so a value may contain
        // more of them.
        if (lText == lTexts.end() || !lLine.contains('=')) {
            lUnplaced << lKey.left(cLongestKeyShown);
        } else if (const QString lValue = Unescaped(lLine.section('=', 1)); lValue != lText->Value) {
            lText->Set(lValue);
            lChanged = true;
        }
    }
    // Reported once at the end, when the lines that did fit have already been applied.
    ReportUnplaced(lUnplaced);
    return lChanged;
}

} // namespace velkora
