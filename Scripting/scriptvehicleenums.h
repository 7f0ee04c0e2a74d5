#pragma once
// The enumerations of the script API's Vehicle members.

namespace ScriptApi {

enum DoorActionType : int { DAT_NONE = 0, DAT_EQUIPMENT = 1, DAT_PERSON = 2, DAT_SPECIAL = 3 };

}  // namespace ScriptApi
