/*
 * Turns a text file into a column of static texts while a layout is loaded. ProcessAttribute and
 * ProcessSubElement only remember the file name, the line height and the template element;
 * Initialize then reads the whole file, splits it with SplitLines and makes the children. Both
 * layout parts must therefore be processed before Initialize runs, or it logs what is missing and
 * fails.
 */
#include "Gui/uivi3creditsbox.h"

#include "baselib/console/console.h"
#include "baselib/filesystem/blfile.h"
#include "baselib/filesystem/blfilesystem.h"
#include "baselib/xml/xmlelement.h"
#include "ui/uiloadcontext.h"
#include "ui/uimanager.h"
#include "ui/uistatictext.h"

bool UIVi3CreditsBox::ProcessAttribute(UILoadContext& context, const char16_t* name, const char16_t* value) {
  if (context.GetDepth() == 0 && UIIsName(name, "creditsfile")) {
    mFile = BLWString(value);
    return true;
  }
  return UIBox::ProcessAttribute(context, name, value);
}

bool UIVi3CreditsBox::ProcessSubElement(UILoadContext& context, const XmlElement& element) {
  if (context.GetDepth() != 0 || !UIIsName(element.Value(), "texttemplate"))
    return UIBox::ProcessSubElement(context, element);
  const char16_t* height = element.Attribute("height");
  if (height == nullptr) {
    LogPrintf("?UIVi3CreditsBox::ProcessSubElement(): missing attribute 'height' for tag 'texttemplate'");
    return false;
  }
  if (!ReadFloat(u"height", height, mLineHeight)) return false;
  // The negated comparison refuses NaN together with heights below 1.
  if (!(mLineHeight >= 1.0f)) {
    LogPrintf("?UIVi3CreditsBox::ProcessSubElement(): invalid text height '%S'", height);
    return false;
  }
  mTemplate = &element;
  return true;
}

std::vector<BLWString> UIVi3CreditsBox::SplitLines(const unsigned char* bytes, size_t size) {
  std::vector<BLWString> lines;
  std::u16string line;
  bool open = false;
  // Two bytes make one character, low byte first: 0x41 0x00 gives 0x0041, an 'A'. An odd last byte
  // is left unread.
  for (size_t i = 0; i + 1 < size; i += 2) {
    const char16_t c = static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8));
    if (c == 0 || c == 10) {
      lines.emplace_back(line.c_str());
      line.clear();
      open = false;
      continue;
    }
    // Dropping 13 lets a CR LF pair end the line just once, through its 10.
    if (c == 13 || c == 0xFEFF) continue;
    line.push_back(c);
    open = true;
    if (line.size() == static_cast<size_t>(kMaxLineChars)) {
      lines.emplace_back(line.c_str());
      line.clear();
      open = false;
    }
  }
  if (open) lines.emplace_back(line.c_str());
  return lines;
}

bool UIVi3CreditsBox::Initialize() {
  if (!UIBox::Initialize()) return false;
  const XmlElement* templ = mTemplate;
  // Cleared before the checks below, so that none of their failures leaves a pointer into the
  // layout's XML behind.
  mTemplate = nullptr;
  if (templ == nullptr) {
    LogPrintf("?UIVi3CreditsBox::SetDefaults(): element 'texttemplate' missing");
    return false;
  }
  if (mFile.IsEmpty()) {
    LogPrintf("?UIVi3CreditsBox::SetDefaults(): attribute 'creditsfile' missing");
    return false;
  }
  BLFileSystem* fs = BLFileSystem::GetExisting();
  BLFile* file = fs != nullptr ? fs->Open(mFile, BLFM_READ) : nullptr;
  if (file == nullptr) {
    LogPrintf("?UIVi3CreditsBox: could not open '%S'", mFile.c_str());
    return false;
  }
  const int32_t size = file->GetSize();
  std::vector<unsigned char> bytes;
  bool read = size >= 0 && size <= kMaxFileBytes;
  if (!read) {
    LogPrintf("?UIVi3CreditsBox: '%S' holds %d bytes, more than %d", mFile.c_str(), size, kMaxFileBytes);
  } else {
    bytes.resize(static_cast<size_t>(size));
    // A short read counts as a failure. An empty file succeeds without a Read and gives no
    // children and a height of 0.
    read = size == 0 || file->Read(bytes.data(), size) == size;
    if (!read) LogPrintf("?UIVi3CreditsBox: could not read '%S'", mFile.c_str());
  }
  BLFileSystem::Close(file);
  if (!read) return false;
  float y = 0.0f;
  for (const BLWString& line : SplitLines(bytes.data(), bytes.size())) {
    if (!line.IsEmpty()) {
      UIBase* created = UIManager::CreateElement("UIStaticText");
      auto* text = dynamic_cast<UIStaticText*>(created);
      if (text == nullptr) {
        // The element may be of another type, or null, which delete ignores.
        delete created;
        return false;
      }
      AddChild(text);
      if (!text->LoadPart(*templ)) return false;
      text->SetText(line);
      text->SetY(y);
    }
    // An empty line makes no child but still takes up its height: at a line height of 20, the
    // lines "A", "" and "B" give texts at 0 and 40 and a content height of 60.
    y += mLineHeight;
  }
  mContentHeight = y;
  return true;
}

void UIVi3CreditsBox::Clear() {
  mFile = BLWString();
  mLineHeight = -1.0f;
  mContentHeight = 0.0f;
  mTemplate = nullptr;
  UIBox::Clear();
}
