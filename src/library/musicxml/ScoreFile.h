#pragma once

#include "foundation/files/ZipReader.h"
#include "foundation/xml/XmlDoc.h"

namespace velkora::musicxml {

class tImportReport;

/// The extension ".mxl", in capitals or small letters, marks an archive.
bool IsArchive(const QString& aFileName);

/// The XML of a file, or of the score that an archive names; empty when there is none. Throws `tZipError` for an
/// archive that is damaged or lacks the entry, and a `tException` for a score larger than the limit, which is found
/// before more than that is read.
QByteArray ReadScoreFile(const QString& aFileName, qint64 aLimit = tZipReader::cDefaultReadLimit);

/// Rejects all but a partwise score in a known version of XML. No document type is ever fetched.
tXmlDocument ParseScoreDocument(const QByteArray& aBytes, tImportReport& aReport);

} // namespace velkora::musicxml
