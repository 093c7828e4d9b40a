#pragma once

#include "foundation/xml/XmlDoc.h"

namespace velkora {

/// An empty document whose root carries the version of the format.
tXmlDocument NewDataDocument(const char* aRootName);

/// Null for a file that is missing or empty, which means the defaults. Null too, after a message, for one that is
/// damaged; that is set aside with ".bak" added to its name, so that saving cannot destroy it.
tXmlDocument ReadDataFile(const QString& aPath, const char* aRootName);

/// Replaces the file in one step, and tells the user when that fails.
bool WriteDataFile(const QString& aPath, const pugi::xml_document& aDocument, tXMLEncryption aEncryption = xePlainText);

} // namespace velkora
