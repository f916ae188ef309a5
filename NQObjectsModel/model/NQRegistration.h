#pragma once

// Defines one registration function of the library: what a source file adds
// to the registries at initialisation (its readers, its knowledge-base
// tables, its element kinds). Each is named in the explicit list of its
// folder, Registrations.def, which NQObjectsModelInitialize() calls in
// order, so that registration survives static linking.
//     NQ_REGISTRATION(DashboardReader) { NQMetadataReaders::objectKinds().add(...); }
#define NQ_REGISTRATION(Name) void NQRegister_##Name()
