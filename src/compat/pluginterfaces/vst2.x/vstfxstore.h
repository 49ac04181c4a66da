// Stompkin - VST2 bank record used by the VST3 wrapper's VST2-compatible state.
// Copyright (C) 2026 Velmora. GPL-3.0-or-later.
//
// The VST3 wrapper, when it replaces an earlier VST2 build, stores the host
// state behind the bank header that VST2 hosts wrote into ".fxb" files. Only
// the record layout is needed: seven 32-bit header fields, the current
// program, 124 reserved bytes, then the chunk size at byte 156 and the chunk
// itself from byte 160. Every field is stored big-endian by the writer.
//
// This header is included inside a namespace by the wrapper, so it must not
// include anything itself.
#pragma once

struct fxBank
{
    int chunkMagic;      // 'CcnK'
    int byteSize;        // size of the rest of the bank, excluding the first 8 bytes
    int fxMagic;         // 'FBCh' for an opaque chunk
    int version;         // format version
    int fxID;            // plug-in unique ID
    int fxVersion;       // plug-in version code
    int numPrograms;
    int currentProgram;
    char future[124];

    union
    {
        struct
        {
            int size;    // chunk size in bytes
            char chunk[8];  // chunk data; variable length in practice
        } data;
    } content;
};

static_assert (sizeof (int) == 4, "the bank record needs 32-bit fields");
static_assert (__builtin_offsetof (fxBank, content) == 156, "chunk size must sit at byte 156");
static_assert (__builtin_offsetof (fxBank, content.data.chunk) == 160, "chunk data must start at byte 160");
