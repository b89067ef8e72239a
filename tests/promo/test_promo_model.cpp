// The promotion's page model over variants of the application properties: which pages and
// rows get links, what those links are, the link checks, and the text ids.
#include "tests/promo/promo_fixture.h"
#include "tools/data/promo_ids.h"

namespace sorv::test {
namespace {

// Every test starts on the English data set. The helpers turn the promotion's String values into
// std::string so that EXPECT_EQ can compare them; "<null>" stands for a null value, which keeps a
// missing link apart from an empty one.
class PromoModelTest : public PromoTest {
 protected:
  void SetUp() override {
    PromoTest::SetUp();
    useData("EN");
  }
  // A null text gives a null String, so a case can pass a missing argument straight through.
  static String* s(const char* text) { return text == nullptr ? nullptr : String::fromCString(text); }
  static std::string text(String* value) { return isNull(value) ? "<null>" : String::toUtf8(value); }
  static std::string link(int32_t page) { return text(IGP::pageLink(page)); }
  // Reads listLinks[list][r] directly with no bounds check, so r must lie within that list's
  // links.
  static std::string row(int32_t list, int32_t r) {
    ObjectArray* links = static_cast<ObjectArray*>(IGP::listLinks->elements()[list]);
    return text(static_cast<String*>(links->elements()[r]));
  }
};

// The same value as the shipped IGP-PORTAL; the page and row expectations add their suffixes to
// it.
const char* const kPortal = "http://example.invalid/portal?from=sorvantel&lang=EN";

// IGP-GAMES "RR=rr;AA=;CK=ck" gives three products with AA empty. Seven pages are the three
// products plus the promotion page, the two lists and the link page, and six of them are valid.
TEST_F(PromoModelTest, TheShippedPropertiesGiveEveryPageItsLink) {
  startPromotion(shippedPromoProperties());
  ASSERT_TRUE(IGP::IsAvailable());
  EXPECT_EQ(IGP::productCount, 3);
  EXPECT_EQ(IGP::pageCount, 7);
  // The product without a value has no page; the ones after it are numbered on.
  EXPECT_EQ(link(0), "http://example.invalid/game?id=rr&ctr&lang=EN&ctr=01");
  EXPECT_FALSE(IGP::pageIsValid(1));
  // CK is the third product but the second one with a page, so its counter is 02 rather than 03.
  EXPECT_EQ(link(2), "http://example.invalid/game?id=ck&ctr&lang=EN&ctr=02");
  EXPECT_EQ(IGP::pageKinds->elements()[2], 4);
  EXPECT_EQ(link(IGP::promoPage), std::string(kPortal) + "&ctr=0");
  EXPECT_EQ(IGP::pageKinds->elements()[IGP::promoPage], 0);
  EXPECT_EQ(link(IGP::linkPage), std::string(kPortal) + "&page=link");
  EXPECT_TRUE(IGP::pageIsValid(IGP::firstListPage));
  EXPECT_TRUE(IGP::pageIsValid(IGP::secondListPage));
  EXPECT_EQ(IGP::getPagesCount(), 6);
  EXPECT_EQ(IGP::getFirstValidPage(), 0);
  // Without the extra page, loading ends at step 9 and the extra page's step is -2. Compare the
  // extra-page test, where these are 10 and 9.
  EXPECT_EQ(IGP::lastLoadStep, 9);
  EXPECT_EQ(IGP::extraPageSteps->elements()[0], -2);
  // Both valid product pages share chunk 4, the invalid page has -1, and the remaining pages take
  // 5 to 8 in page order.
  const int32_t chunks[] = {4, -1, 4, 5, 6, 7, 8};
  for (int32_t p = 0; p < 7; p++) EXPECT_EQ(IGP::getPageChunkIndex(p), chunks[p]) << p;
}

TEST_F(PromoModelTest, ListRowsFollowTheirCodesAndTextIds) {
  startPromotion(shippedPromoProperties());
  // First list: GAMES, G1..G6, HOME (the portal), TOP1 (from the promotion property).
  EXPECT_EQ(IGP::listLinkCounts->elements()[0], 9);
  EXPECT_EQ(row(0, 0), "http://example.invalid/game?id=all&ctr&lang=EN");
  EXPECT_EQ(row(0, 6), "http://example.invalid/game?id=g6&ctr&lang=EN");
  // The HOME row opens the portal unchanged, while the TOP1 row carries the same "&ctr=0" link as
  // the promotion page.
  EXPECT_EQ(row(0, 7), kPortal);
  EXPECT_EQ(row(0, 8), std::string(kPortal) + "&ctr=0");
  // Second list: N1, N2 and TOP2.
  EXPECT_EQ(IGP::listLinkCounts->elements()[1], 3);
  EXPECT_EQ(row(1, 1), "http://example.invalid/game?id=n2&ctr&lang=EN");
  const promo::TextIds ids{3, 9, 3};
  IntArray* first = static_cast<IntArray*>(IGP::listTextIds->elements()[0]);
  IntArray* second = static_cast<IntArray*>(IGP::listTextIds->elements()[1]);
  // The first list's nine text ids run consecutively from base()+14, and the second list's ids
  // continue straight after them at base()+23.
  for (int32_t i = 0; i < 9; i++) EXPECT_EQ(first->elements()[i], ids.base() + 14 + i) << i;
  for (int32_t i = 0; i < 3; i++) EXPECT_EQ(second->elements()[i], ids.base() + 23 + i) << i;
  EXPECT_EQ(IGP::firstListLastText, ids.firstListLast());

  // A row without a link is skipped; its neighbours keep their code index.
  PromoProperties p = shippedPromoProperties();
  // "none" leaves N1 without a link, so the second list drops from three rows to two (N2 and
  // TOP2).
  p["IGP-LIST1"] = "N1=none;N2=n2";
  startPromotion(p);
  EXPECT_EQ(IGP::listLinkCounts->elements()[1], 2);
  // The first remaining row is N2, and it keeps code index 1 rather than being renumbered to 0.
  EXPECT_EQ(static_cast<IntArray*>(IGP::listEntryCodes->elements()[1])->elements()[0], 1);
}

// Each special value is paired with a mask that lacks one bit. "self" passes only under 5, which
// lacks 2. "0" passes only under 3, which lacks 4. Blank and empty links fail even under 1. A null
// link passes only when the flags are 0.
TEST_F(PromoModelTest, CheckUrlRefusesBlanksAndTheSpecialValues) {
  const struct {
    const char* link;
    int32_t flags;
    bool passes;
  } cases[] = {
      {nullptr, 7, false}, {nullptr, 0, true}, {"   ", 7, false}, {"", 1, false}, {"self", 7, false},
      {"SELF", 5, true},   {" none ", 7, false}, {"0", 7, false}, {"0", 3, true}, {"http://x", 7, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IGP::checkURL(s(c.link), c.flags), c.passes) << (c.link == nullptr ? "null" : c.link) << " " << c.flags;
  }
}

// The key's value is trimmed and put into [GAME]; a template without the placeholder comes back
// unchanged. An empty value, "none" or "0" gives an empty string, "self" comes back as it is, and
// the PORTAL case gives its own value in place of the template. An unknown key, a blank template
// or any null argument gives null.
TEST_F(PromoModelTest, GetRedirLinkFillsThePlaceholderButNotTheSpecialValues) {
  const struct {
    const char* property;
    const char* key;
    const char* templ;
    const char* expected;
  } cases[] = {
      {"A=a;B=b", "B", "http://h/[GAME]/x", "http://h/b/x"},
      {"A=a;B=b", "A", "http://h/plain", "http://h/plain"},
      {"A= a ", "A", " http://h/[GAME] ", "http://h/a"},
      {"A=;B=b", "A", "http://h/[GAME]", ""},
      {"A=none", "A", "http://h/[GAME]", ""},
      {"A=0", "A", "http://h/[GAME]", ""},
      {"A=self", "A", "http://h/[GAME]", "self"},
      {"PORTAL=http://p", "PORTAL", "http://h/[GAME]", "http://p"},
      {"A=a", "C", "http://h/[GAME]", nullptr},
      {"A=a", "A", "  ", nullptr},
      {nullptr, "A", "http://h", nullptr},
      {"A=a", nullptr, "http://h", nullptr},
      {"A=a", "A", nullptr, nullptr},
  };
  for (const auto& c : cases) {
    // The trace names the property and key because the same expected value recurs across several
    // cases.
    SCOPED_TRACE(std::string(c.property == nullptr ? "null" : c.property) + " " + (c.key == nullptr ? "null" : c.key));
    EXPECT_EQ(text(IGP::getRedirLink(s(c.property), s(c.key), s(c.templ))), c.expected == nullptr ? "<null>" : c.expected);
  }
}

// With no properties, portalLink is an empty string rather than null, which is why text() shows ""
// and not "<null>".
TEST_F(PromoModelTest, MissingPropertiesNeverBecomeLinks) {
  startPromotion({});
  EXPECT_FALSE(IGP::IsAvailable());
  EXPECT_EQ(IGP::getFirstValidPage(), -1);
  EXPECT_TRUE(isNull(IGP::getAppProperty(s("IGP-PORTAL"))));
  EXPECT_FALSE(IGP::isZVipAvailable());
  EXPECT_EQ(text(IGP::portalLink), "");

  // Without the portal: no promotion page, no link page, no last rows; products stay.
  PromoProperties p = shippedPromoProperties();
  p.erase("IGP-PORTAL");
  startPromotion(p);
  EXPECT_TRUE(IGP::IsAvailable());
  EXPECT_FALSE(IGP::pageIsValid(IGP::promoPage));
  EXPECT_FALSE(IGP::pageIsValid(IGP::linkPage));
  // Losing the portal removes TOP2 from the second list (three rows become two) and leaves the
  // HOME row with a null link.
  EXPECT_EQ(IGP::listLinkCounts->elements()[1], 2);
  EXPECT_EQ(row(0, 7), "<null>") << "HOME has no portal to open";

  // No valid page at all: not available, though the file was read.
  startPromotion({{"IGP-TEXT", "HELLO"}});
  EXPECT_FALSE(IGP::IsAvailable());
  EXPECT_EQ(IGP::validPageCount, 0);
}

// The VIP entry is available only when IGP-PROMO maps VIP to exactly "VIP" and also has a PROMO
// entry. The VIP link is the portal plus "&ctr=0", the same as the promotion page's link.
TEST_F(PromoModelTest, TheVipEntryNeedsItsCodeTwiceOrItsOwnProperty) {
  startPromotion(shippedPromoProperties());
  EXPECT_TRUE(IGP::isZVipAvailable());
  EXPECT_EQ(text(IGP::vipLink), std::string(kPortal) + "&ctr=0");
  const struct {
    const char* promo;
    bool available;
  } cases[] = {{"VIP=VIP;PROMO=promo", true}, {"VIP=VIP", false}, {"VIP=VIX;PROMO=promo", false}, {"PROMO=promo", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.promo);
    PromoProperties p = shippedPromoProperties();
    p["IGP-PROMO"] = c.promo;
    startPromotion(p);
    EXPECT_EQ(IGP::isZVipAvailable(), c.available);
  }
  // The placeholder of the portal takes the VIP code.
  PromoProperties p = shippedPromoProperties();
  // The portal's [GAME] placeholder is filled with the VIP code, giving ".../VIP/portal".
  p["IGP-PORTAL"] = "http://example.invalid/[GAME]/portal";
  startPromotion(p);
  EXPECT_TRUE(IGP::isZVipAvailable());
  EXPECT_EQ(text(IGP::vipLink), "http://example.invalid/VIP/portal&ctr=0");
}

// The extra page adds an eighth page and a tenth load step at step 9 (step 9 instead of -2). It
// links to the bare portal, and the promotion, list and link pages all stop being valid.
TEST_F(PromoModelTest, WithTheExtraPageOnlyProductsAndThePortalRemain) {
  useData("EN", {}, mkdata::PromoOptions{true});
  startPromotion(shippedPromoProperties());
  EXPECT_EQ(IGP::pageCount, 8);
  EXPECT_EQ(IGP::lastLoadStep, 10);
  EXPECT_EQ(IGP::extraPageSteps->elements()[0], 9);
  EXPECT_TRUE(IGP::pageIsValid(IGP::extraPage));
  EXPECT_EQ(link(IGP::extraPage), kPortal);
  for (int32_t page : {IGP::promoPage, IGP::firstListPage, IGP::secondListPage, IGP::linkPage}) {
    EXPECT_FALSE(IGP::pageIsValid(page)) << page;
  }
  EXPECT_EQ(IGP::getPageChunkIndex(IGP::extraPage), 9);
}

// Worked from the cases: 0 and 1 product both give base 4 while 3 products give 6, ok() is base+7,
// and firstListLast() is base+15 for a first list of 2.
TEST_F(PromoModelTest, TextIdsFollowTheNumberOfProducts) {
  const struct {
    int32_t products, base, ok, firstLast;
  } cases[] = {{0, 4, 11, 19}, {1, 4, 11, 19}, {3, 6, 13, 21}};
  for (const auto& c : cases) {
    const promo::TextIds ids{c.products, 2, 0};
    EXPECT_EQ(ids.base(), c.base) << c.products;
    EXPECT_EQ(ids.ok(), c.ok);
    EXPECT_EQ(ids.firstListLast(), c.firstLast);
    EXPECT_EQ(ids.secondListLast(), c.firstLast + 1) << "an empty list still takes an id";
  }
}

// A literal backslash-n in IGP-TEXT becomes a line break and the text is upper-cased. Three lines,
// a "~" character or the value "none" leave promotionText null. Each case loads twice so that a
// second visit can't reuse the first visit's wrapped text.
TEST_F(PromoModelTest, ThePromotionTextIsWrappedAfreshOnEveryLoad) {
  PromoProperties p = shippedPromoProperties();
  const struct {
    const char* text;
    const char* wrapped;
  } cases[] = {
      {"play more\\nnow", "PLAY MORE\nNOW"},
      {"one\\ntwo\\nthree", nullptr},
      {"bad ~ character", nullptr},
      {"none", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    p["IGP-TEXT"] = c.text;
    startPromotion(p);
    for (int32_t visit = 0; visit < 2; visit++) {
      IGP::enterIGP(s("t"), 0);
      for (int32_t step = -1; step <= 2; step++) IGP::loadResources(step);
      EXPECT_EQ(text(IGP::promotionText), c.wrapped == nullptr ? "<null>" : c.wrapped) << "visit " << visit;
      IGP::unloadResources(true);
    }
  }
  // A long text wraps at a space to a third line, and the next visit shows the same.
  p["IGP-TEXT"] =
      "A VERY LONG PROMOTION TEXT THAT SURELY PASSES THE WIDTH OF THE SCREEN ONCE AND THEN AGAIN, "
      "SO THAT IT TAKES ALL THREE OF THE LINES THE PAGE GIVES IT AND NOT ONE MORE";
  // The text is long enough to need more than one line but must be cut to exactly three lines,
  // i.e. two breaks.
  startPromotion(p);
  std::string first;
  for (int32_t visit = 0; visit < 2; visit++) {
    IGP::enterIGP(s("t"), 0);
    for (int32_t step = -1; step <= 2; step++) IGP::loadResources(step);
    const std::string wrapped = text(IGP::promotionText);
    EXPECT_EQ(std::count(wrapped.begin(), wrapped.end(), '\n'), 2) << wrapped;
    if (visit == 0) first = wrapped;
    EXPECT_EQ(wrapped, first);
    IGP::unloadResources(true);
  }
}

}  // namespace
}  // namespace sorv::test
