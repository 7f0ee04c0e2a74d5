/*
 * Hands a file to an external text editor, first writing it back unpacked if it lies in an
 * archive. Open reads the packed content and closes that handle before it opens the same url for
 * writing, then resolves the system path and starts whatever Program picks. Read and write
 * failures are shown through Tell, but the program is started all the same.
 */
#include "editor/texteditorstart.h"

#include <cstdlib>
#include <vector>

#include "app/registrations/engineregistrations.h"
#include "baselib/console/console.h"
#include "baselib/filesystem/blfile.h"
#include "baselib/filesystem/blfilesystem.h"
#include "baselib/filesystem/blfsdevice.h"
#include "baselib/filesystem/blfsdevicearchive.h"
#include "editor/editoropener.h"
#include "tools/xgui.h"
#include "tools/xmessagebox.h"

namespace {

// Letters, digits and "._+-": a program found through PATH, nothing a shell or a path could add.
bool IsPlainProgram(const char* name) {
  if (name == nullptr || *name == '\0') return false;
  for (const char* p = name; *p != '\0'; ++p) {
    const char c = *p;
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                    c == '_' || c == '+' || c == '-';
    if (!ok) return false;
  }
  // Dots and dashes may stand inside a name but not lead it: "gedit-3.2" passes, while "-v", which
  // a program could take for an option, and ".." do not.
  return name[0] != '.' && name[0] != '-';
}

void Tell(const char* text) {
  LogPrintf("?%s", text);
  if (XMessageBox* box = XGUI::GetMessageBox()) box->Show(nullptr, text, "Error", XMessageBox::kOk, nullptr);
}

}  // namespace

namespace TextEditorStart {

BLString Program() {
  for (const char* variable : {"VISUAL", "EDITOR"}) {
    const char* value = std::getenv(variable);
    if (IsPlainProgram(value)) return BLString(value);
    // An unset or empty variable is passed over silently. One such as "vim -R" fails on its space,
    // is logged, and the next variable gets its turn.
    if (value != nullptr && *value != '\0') LogPrintf("!%s is not a plain program name; not used", variable);
  }
  return BLString("xdg-open");
}

bool Open(const BLWString& url) {
  BLFileSystem* fs = BLFileSystem::GetInstance();
  if (fs == nullptr || !fs->Exists(url)) return false;
  if (cvar::r_fullscreen().GetBool()) cvar::r_fullscreen().SetBool(false);
  BLFile* file = fs->Open(url, BLFM_READ, true);
  if (file == nullptr) {
    Tell("Could not open File");
  } else {
    const bool packed = file->IsPacked();
    const int32_t size = file->GetSize();
    // A size of 0 gives an empty buffer and leaves read at 0, so an empty packed file passes the
    // read != size test and is written out empty.
    std::vector<uint8_t> content(size > 0 ? size_t(size) : 0);
    const int32_t read = packed && size > 0 ? file->Read(content.data(), size) : 0;
    BLFileSystem::Close(file);
    if (packed) {
      BLFSDevice* target = fs->DeviceFromFilename(url);
      if (read != size) {
        Tell("Could not read File");
      } else if (target == nullptr || dynamic_cast<BLFSDeviceArchive*>(target) != nullptr) {
        Tell("Could not write File");
      } else {
        BLFile* out = fs->Open(url, BLFM_WRITE, false);
        if (out == nullptr) {
          Tell("Could not write File");
        } else {
          // A short write marks the file as failed before Close. HasError is asked after Close, so
          // errors raised while closing count too.
          if (size > 0 && out->Write(content.data(), size) != size) out->SetError(true);
          out->Close();
          if (out->HasError()) Tell("Could not write File");
          BLFileSystem::Close(out);
        }
      }
    }
  }
  const char16_t* system = fs->GetSystemPath(url);
  const BLString path = system != nullptr ? BLWString(system).ToNarrow() : BLString();
  const BLString program = Program();
  if (!OpenFileWithProgram(program.Text(), path)) LogPrintf("!Could not start %s for %s", program.Text(), path.Text());
  return true;
}

}  // namespace TextEditorStart
