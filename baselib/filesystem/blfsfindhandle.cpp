/*
 * Deleting a search also deletes the one nested in it, and so on down the chain.
 */
#include "baselib/filesystem/blfsfindhandle.h"

BLFSFindHandle::~BLFSFindHandle() { delete mSubHandle; }
