#pragma once

// Configuration switches of the application bundle whose reading depends on
// the library's own state (the foundation's NQUndocumentedConfig holds the others).

// "NQEmbeddedAppModelFilesInApplicationSupport", Boolean, read once and only
// when the bundle has an embedded application; false otherwise.
bool storeEmbeddedAppModelFilesInApplicationSupportDirectory();
// Forgets that value (NQUndocumentedConfig::resetForTesting does not reach it).
void resetUndocumentedConfigLibrarySwitchesForTesting();
