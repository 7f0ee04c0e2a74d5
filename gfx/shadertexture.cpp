/*
 * Loads a texture through the engine by name and writes its pixels back as an uncompressed TGA
 * file through the game's file system. Load records the three name parts that Save later joins
 * again, and both check that the name stays inside the data folders. The changed mark links the
 * two: painting sets it, and Save does nothing without it.
 */
#include "gfx/shadertexture.h"

#include <cstdint>
#include <vector>

#include "baselib/console/console.h"
#include "baselib/filesystem/blfile.h"
#include "baselib/filesystem/blfilesystem.h"
#include "baselib/filesystem/blfsdevice.h"
#include "engine/core/vision.h"
#include "engine/render/visshaderfxlib.h"

namespace {

// A name of a device ("mod:..."), not a drive letter or a bare path of the machine.
bool NamesADevice(const BLWString& name) {
  // A device name has at least two characters before the colon: "mod:/x" has it at 3 and passes,
  // while "C:/x" has it at 1 and does not.
  const int colon = name.Find(u':');
  return colon > 1;
}

// A name the engine reads from its data folders ("Textures/x.tga"): relative, without "..".
bool IsSafeRelative(const BLWString& name) { return VisIsSafeRelativeName(name.ToNarrow().Text()); }

// The file of the file system a name stands for: a relative name lies in the modification's
// data, as the engine finds it.
BLWString FileSystemName(const BLWString& name) { return NamesADevice(name) ? name : BLWString(u"mod:/") + name; }

// Setting bit 0x20 turns an ASCII capital into its small letter, so ".TGA" and ".tga" both match.
// The length is tested first because the four characters are then read by index.
bool IsTga(const BLWString& extension) {
  return extension.Length() == 4 && extension[0] == u'.' && (extension[1] | 0x20) == u't' &&
         (extension[2] | 0x20) == u'g' && (extension[3] | 0x20) == u'a';
}

}  // namespace

bool ShaderTexture::Load(const BLWString& folder, const BLWString& name, const BLWString& extension) {
  // The name parts are stored before any check can return, so they survive a failed load. The old
  // texture and its mark are dropped here too, which keeps Save from writing the previous picture
  // under the new name.
  mFolder = folder;
  mName = name;
  mExtension = extension;
  mChanged = false;
  mTexture = nullptr;
  const BLWString file = GetFileName();
  if (file.Length() == 0) return false;
  if (!NamesADevice(file) && !IsSafeRelative(file)) {
    LogPrintf("?Shader texture \"%S\" leaves the data folders; it is not loaded", file.Text());
    return false;
  }
  if (!Vision::IsInitialized()) return false;
  mTexture = Vision::Shaders.LoadShaderTexture(file.ToNarrow().Text());
  if (mTexture == nullptr) LogPrintf("?Shader texture \"%S\" cannot be loaded", file.Text());
  return mTexture != nullptr;
}

void ShaderTexture::Clear() {
  mFolder = mName = mExtension = BLWString(u"");
  mTexture = nullptr;
  mChanged = false;
}

bool ShaderTexture::Save() {
  // An unpainted texture counts as saved before anything else is tested, so one that failed to
  // load or has another extension is no error here.
  if (!mChanged) return true;
  const BLWString file = GetFileName();
  BLFileSystem* files = BLFileSystem::GetExisting();
  const VTextureObject* texture = mTexture;
  const char* refusal = nullptr;
  if (texture == nullptr || texture->GetPixels().empty())
    refusal = "it holds no picture";
  else if (!IsTga(mExtension))
    refusal = "only \".tga\" files can be written";
  else if ((!NamesADevice(file) && !IsSafeRelative(file)) || files == nullptr)
    refusal = "it leaves the data folders";
  if (refusal != nullptr) {
    LogPrintf("?Shader texture \"%S\" cannot be saved: %s", file.Text(), refusal);
    return false;
  }
  const int width = texture->GetTextureWidth(), height = texture->GetTextureHeight();
  std::vector<uint8_t> bytes(18, 0);
  bytes[2] = 2;  // uncompressed true colour
  // Width and height are stored as 16 bits each, low byte first: 300 becomes 44 and 1.
  bytes[12] = static_cast<uint8_t>(width & 255);
  bytes[13] = static_cast<uint8_t>(width >> 8);
  bytes[14] = static_cast<uint8_t>(height & 255);
  bytes[15] = static_cast<uint8_t>(height >> 8);
  bytes[16] = 32;
  bytes[17] = 0x28;  // eight alpha bits, rows from the top
  const std::vector<uint8_t>& rgba = texture->GetPixels();
  bytes.reserve(bytes.size() + rgba.size());
  // The texture holds red, green, blue, alpha, while TGA wants blue, green, red, alpha: the pixel
  // 10, 20, 30, 255 is written as 30, 20, 10, 255. The bound leaves out an incomplete group at the
  // end.
  for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
    bytes.push_back(rgba[i + 2]);
    bytes.push_back(rgba[i + 1]);
    bytes.push_back(rgba[i]);
    bytes.push_back(rgba[i + 3]);
  }
  BLFile* out = files->Open(FileSystemName(file), BLFM_WRITE, true);
  bool ok = out != nullptr &&
            out->Write(bytes.data(), static_cast<int32_t>(bytes.size())) == static_cast<int32_t>(bytes.size());
  if (out != nullptr) {
    // A short write is marked on the file before it is closed, and the error state is read again
    // after Close, so a failure that shows up only while closing counts as well.
    // BLFileSystem::Close comes last because the file is still asked for its state.
    if (!ok) out->SetError(true);
    out->Close();
    ok = ok && !out->HasError();
    BLFileSystem::Close(out);
  }
  if (!ok) {
    LogPrintf("?Shader texture \"%S\" could not be written", file.Text());
    return false;
  }
  // Reached only after a complete write; a failed one keeps the mark, so the next Save tries
  // again.
  mChanged = false;
  return true;
}
