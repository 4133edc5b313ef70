// The VST3 wrapper's VST2-replacement mode stores its state behind a VST2-style bank chunk
// header. It only needs that one record, so it is declared here from its documented layout.
// The wrapper includes this file inside its own namespace: no #includes may appear here.
#pragma once

struct fxBank
{
    int chunkMagic;   // 'CcnK'
    int byteSize;     // size of this chunk, excluding magic and byteSize
    int fxMagic;      // 'FBCh' for opaque chunk data
    int version;
    int fxID;         // the plug-in's unique ID
    int fxVersion;
    int numPrograms;
    char future[128];

    union
    {
        struct
        {
            int size;       // size of the chunk that follows
            char chunk[8];  // variable length
        } data;
    } content;
};
