#pragma once

// Queries on the library's state that the application code asks beside the
// foundation's utilities.

// True without a current application model or when its host-reachability
// monitor is missing; otherwise whether the monitor's status is not "not reachable".
bool serverConnectionAvailable();
// Mini-programs are enabled and a mini-program is current.
bool optionalIsMiniProgramActive();
