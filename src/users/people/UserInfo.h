#pragma once

#include "foundation/types/Versions.h"
#include "users/people/BaseUser.h"

namespace velkora {

class tOrganizedResults;
class tResultSumBase;
struct tSelectedResultItem;
struct tSelectedResultValues;

/// The parts of a user's document; docs/cloud.md shows them. This version keeps nothing in the class data, the teacher
/// data and the assignment states: the states of assigned courses belong to the course mode, in the user data.
enum class tUserXMLSection : std::uint8_t {
    uxEmail,
    uxTimestamp,
    uxClasses,
    uxClassData,
    uxTeacherData,
    uxAssignments,
    uxAssignmentstates,
    uxUserData
};
using tUserXMLSections = tEnumSet<tUserXMLSection>;
inline constexpr auto cAllUserXMLSections =
    tUserXMLSections::Range(tUserXMLSection::uxEmail, tUserXMLSection::uxUserData);

/// A user with the document in which it is saved and sent. Made without an id it is a working copy that has no file.
class tUserInfo : public tCloudUser {
public:
    explicit tUserInfo(int aUserID = -1, const QString& aFileName = {});
    virtual ~tUserInfo();
    Q_DISABLE_COPY_MOVE(tUserInfo)

    /// False, and no change, for a missing file and for a damaged one, which is reported and set aside.
    bool LoadFromFile();
    bool SaveToFile();
    const QString& FileName() const { return fFileName; }
    /// Where the user's results are kept.
    virtual QString ResultsFileName() const;

    /// Reads a "user" element, or a reply that holds one. Only the sections that are there change. Assignments go to
    /// `gAssignments`. False, after a report, for a document that is neither.
    ///
    /// The user data of the cloud is taken only when it was edited since this machine last saw it, so that what was
    /// changed offline is not lost, and still counts as changed.
    bool LoadFromXMLStream(tCloudApiVersion aCloudApiVersion, tXMLMode aXMLMode, const QByteArray& aDocument);
    void LoadFromXMLnode(tCloudApiVersion aCloudApiVersion, tXMLMode aXMLMode, tXmlNode aUser);
    /// The "user" element alone, in plain text, ready to stand in a request.
    QByteArray SaveToXMLStream(tCloudApiVersion aCloudApiVersion, tUserXMLSections aSections, tXMLMode aXMLMode);

    /// Whether the user data differs from what it was at the last reset, or when it last came from the cloud.
    bool IsCloudUserDataChanged() { return UserDataHash() != fSyncedHash; }
    void ResetCloudUserDataChanged() { fSyncedHash = UserDataHash(); }

    /// The tree of the user's results, made anew without results when there is none or when forced. It is seeded
    /// with the courses of the course mode.
    tOrganizedResults& GetOrganizedResults(bool aForce = false);
    bool HasOrganizedResults() const { return fOrganizedResults != nullptr; }
    /// Null while there is none.
    tOrganizedResults* FindOrganizedResults() const { return fOrganizedResults.get(); }
    void ClearOrganizedResults();
    /// Selects a top item of the tree for the teacher's view; null when the user has no such item.
    tResultSumBase* SelectResultRoot(const tSelectedResultItem& aItem);
    /// Of the selected node.
    tSelectedResultValues GetSelectedResultValues();

    /// The user data alone: settings, course mode and presets, without any identity.
    void ReadUserData(tXmlNode aUserData, tXMLMode aXMLMode);
    void WriteUserData(tXmlNode aUserData, tXMLMode aXMLMode);

protected:
    /// Whose assignments a document holds; none when it holds none.
    virtual std::optional<tAssignee> AssigneeIn(tCloudApiVersion aCloudApiVersion, tXMLMode aXMLMode) const;
    virtual void ReadPresets(tXmlNode /*aUserData*/) {}
    virtual void WritePresets(tXmlNode /*aUserData*/) {}
    /// What never leaves this machine.
    virtual void TransferLocalFields(const tXmlFields& aXml);

    QString fFileName;

private:
    void WriteToXMLnode(tCloudApiVersion aCloudApiVersion, tUserXMLSections aSections, tXMLMode aXMLMode,
                        tXmlNode aUser);
    void ReadProfile(tXmlNode aUser);
    std::uint32_t UserDataHash();

    std::uint32_t fSyncedHash = 0;
    std::unique_ptr<tOrganizedResults> fOrganizedResults;
};

} // namespace velkora
