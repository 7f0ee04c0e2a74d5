// Key/value messages: the parse table, the text form and the pair operations.
#include "net/keyvaluemessage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

struct Releaser {
  void operator()(KeyValueMessage* m) const { ReleaseKeyValueMessage(m); }
};
using Message = std::unique_ptr<KeyValueMessage, Releaser>;

Message Make(const std::string& text = "") {
  Message m(CreateKeyValueMessage());
  if (!text.empty()) m->Parse(text);
  return m;
}

std::string Text(const KeyValueMessage& m) {
  std::string text;
  m.Format(text);
  return text;
}

TEST(KeyValueMessage, TheParseTable) {
  struct Case {
    std::string text;
    bool ok;
    std::string formatted;
  };
  const Case cases[] = {
      {"a=1;b=2", true, "a=1;b=2"},
      {"b=2;a=1", true, "a=1;b=2"},
      {"a=", true, "a="},
      {"a=1;a=2", true, "a=2"},
      {"B=1;a=1", true, "B=1;a=1"},  // byte order: upper case first
      {"game=KV4;alive=1", true, "alive=1;game=KV4"},
      {std::string("a=1\0b=2", 7), true, "a=1;b=2"},  // a 0 ends a value like ";"
      {"a=1;", false, ""},
      {"", false, ""},
      {"=1", false, ""},
      {"a", false, ""},
      {"a=1=2", false, ""},
      {"a=1;;b=2", false, ""},
      {std::string("a\0=1", 4), false, ""},  // a 0 inside a key
  };
  for (const Case& c : cases) {
    Message m = Make("x=old");
    EXPECT_EQ(m->Parse(c.text), c.ok) << c.text;
    EXPECT_EQ(Text(*m), c.formatted) << c.text;
    if (!c.ok) {
      EXPECT_EQ(m->Count(), 0) << c.text;
    }
  }
}

TEST(KeyValueMessage, PairOperations) {
  Message m = Make();
  EXPECT_FALSE(m->Set("", "v"));
  EXPECT_FALSE(m->Set("k", ""));
  EXPECT_TRUE(m->Set("k", "v"));
  EXPECT_TRUE(m->Set("k", "w"));
  std::string value;
  EXPECT_TRUE(m->Get("k", value));
  EXPECT_EQ(value, "w");
  EXPECT_FALSE(m->Get("x", value));
  EXPECT_EQ(m->Count(), 1);
  EXPECT_FALSE(m->Remove("x"));
  EXPECT_TRUE(m->Remove("k"));
  EXPECT_EQ(m->Count(), 0);
  m->Parse("a=1;b=2");
  Message clone(m->Clone());
  EXPECT_TRUE(clone->Equals(*m));
  clone->Set("b", "3");
  EXPECT_FALSE(clone->Equals(*m));
  Message other = Make("c=4;b=5");
  m->Merge(*other);
  EXPECT_EQ(Text(*m), "a=1;b=5;c=4");
  m->Clear();
  EXPECT_EQ(Text(*m), "");
}

TEST(KeyValueMessage, DiffHoldsWhatIsNewOrChanged) {
  Message a = Make("a=1;b=2");
  Message same = Make("b=2;a=1");
  EXPECT_EQ(a->Diff(*same), nullptr);
  Message empty = Make();
  Message one = Make("k=v");
  Message diff(empty->Diff(*one));
  ASSERT_NE(diff, nullptr);
  EXPECT_EQ(Text(*diff), "k=v");
  Message changed = Make("a=1;b=3;c=4");
  Message d2(a->Diff(*changed));
  ASSERT_NE(d2, nullptr);
  EXPECT_EQ(Text(*d2), "b=3;c=4");
}

}  // namespace
