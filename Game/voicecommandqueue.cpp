/*
 * Defines the constructor and destructor, which add nothing of their own.
 */
#include "Game/voicecommandqueue.h"

VoiceCommandQueue::VoiceCommandQueue() = default;

VoiceCommandQueue::~VoiceCommandQueue() = default;
