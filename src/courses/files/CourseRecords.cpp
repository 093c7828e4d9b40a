// The stored forms of a header, of the modules and of a lesson.

#include "courses/files/CourseFormat.h"
#include "courses/model/Course.h"
#include "setup/model/ExSetupBaseLegacy.h"

namespace velkora {
namespace {

constexpr tLessonPropertyID cStoredNumbers[] = {lpQuestionCount, lpSupplementalCount, lpFailLevel, lpCorrectLevel,
                                                lpFallBackLesson};

/// A later version may have more built-in courses. To this one they are courses like any other.
tStdCourseIndexId ReadStdCourse(tStream& aStream)
{
    return EnumFromOrdinal(ReadField<std::uint8_t>(aStream), cLastStdCourse).value_or(sciNone);
}

template <class tEnum>
tEnumSet<tEnum> ReadOptions(tStream& aStream, tEnum aLast)
{
    return tEnumSet<tEnum>::FromBits(ReadField<std::uint32_t>(aStream)) & tEnumSet<tEnum>::Range(tEnum{}, aLast);
}

tCourseOutline ReadOutline(tStream& aStream)
{
    tCourseOutline lOutline;
    lOutline.LessonCounts.resize(ReadNumberField(aStream, 0, cMaxCourseItems));
    for (int& lCount : lOutline.LessonCounts)
        lCount = ReadNumberField(aStream, 0, cMaxCourseItems);
    return lOutline;
}

void WriteOutline(tStream& aStream, const tCourseOutline& aOutline)
{
    WriteNumberField(aStream, CountOf(aOutline.LessonCounts));
    for (const int lCount : aOutline.LessonCounts)
        WriteNumberField(aStream, lCount);
}

tCoursePositionID ReadPosition(tStream& aStream)
{
    return {ReadStdCourse(aStream),
            ReadEnumField(aStream, cLastExerciseID),
            {ReadNumberField(aStream, 0, cMaxCourseItems), ReadNumberField(aStream, 0, cMaxCourseItems)}};
}

void WritePosition(tStream& aStream, const tCoursePositionID& aPosition)
{
    OSStreamWrite(aStream, aPosition.Course, aPosition.Activity);
    WriteNumberField(aStream, aPosition.Position.Module);
    WriteNumberField(aStream, aPosition.Position.Lesson);
}

} // namespace

void tCourseHeader::LoadFromStream(tStream& aStream)
{
    fUniqueId = ReadField<tCourseID>(aStream);
    fOrganizeType = ReadEnumField(aStream, ttOrganizeMixedMode);
    fOptions = ReadOptions(aStream, croShowModuleNumber);
    fStdCourse = ReadStdCourse(aStream);
    for (QString* lText : {&fTitle, &fAuthor, &fDescription})
        *lText = ReadTextField(aStream);
    for (tCourseOutline& lOutline : fOutlines)
        lOutline = ReadOutline(aStream);
    if (!IsValidHeader())
        Raise("The course has no id or no organization");
}

void tCourseHeader::SaveToStream(tStream& aStream) const
{
    OSStreamWrite(aStream, fUniqueId, fOrganizeType, static_cast<std::uint32_t>(fOptions.Bits()), fStdCourse);
    for (const QString& lText : {fTitle, fAuthor, fDescription})
        WriteTextField(aStream, lText);
    for (const tCourseOutline& lOutline : fOutlines)
        WriteOutline(aStream, lOutline);
}

/// The header has the counts.
void tCourse::ReadModules(tStream& aStream, tLessonVersion aLessonVersion)
{
    for (const tExerciseID lActivity : Activities()) {
        for (const int lLessonCount : fHeader.Outline(lActivity).LessonCounts) {
            const auto lModule = std::make_shared<tCourseModule>(lActivity, ReadTextField(aStream));
            fLists[lActivity].AddModule(lModule);
            while (lModule->LessonCount() < lLessonCount) {
                const auto lLesson = std::make_shared<tCourseLesson>(tExerciseID::excNone);
                lLesson->LoadFromStream(aStream, aLessonVersion);
                lModule->AddLesson(lLesson);
            }
        }
    }
}

void tCourse::WriteModules(tStream& aStream) const
{
    for (const tExerciseID lActivity : Activities()) {
        for (const tCourseModulePtr& lModule : fLists[lActivity].Modules()) {
            WriteTextField(aStream, lModule->OwnTitle());
            for (const tCourseLessonPtr& lLesson : lModule->Lessons())
                lLesson->SaveToStream(aStream, tCourseHeader::GetSaveLessonVersion());
        }
    }
}

void tCourseLesson::LoadFromStream(tStream& aStream, tLessonVersion aLessonVersion)
{
    fValues.Title = ReadTextField(aStream);
    fValues.Description = ReadTextField(aStream);
    fValues.Options = ReadOptions(aStream, loLessonIntroAutoPlay);
    for (const tLessonPropertyID lID : cStoredNumbers)
        SetSettingInteger(lID, ReadNumberField(aStream, GetSettingIntegerMin(lID), GetSettingIntegerMax(lID)));
    fValues.StandardPosition = ReadPosition(aStream);
    fExSetup = tExSetupBaseLegacy::CreateType(ReadEnumField(aStream, cLastExerciseID));
    if (fExSetup)
        fExSetup->LoadFromStream(aStream, aLessonVersion);
}

void tCourseLesson::SaveToStream(tStream& aStream, tLessonVersion aLessonVersion) const
{
    WriteTextField(aStream, fValues.Title);
    WriteTextField(aStream, fValues.Description);
    OSStreamWriteAs<std::uint32_t>(aStream, fValues.Options.Bits());
    for (const tLessonPropertyID lID : cStoredNumbers)
        WriteNumberField(aStream, GetSettingInteger(lID));
    WritePosition(aStream, fValues.StandardPosition);
    OSStreamWrite(aStream, GetExerciseID());
    if (fExSetup)
        fExSetup->SaveToStream(aStream, aLessonVersion);
}

} // namespace velkora
