/*
 * Checks that records written by Archiver read back with their nested objects, and what reading
 * gives when the bytes are damaged. A small City type with one encoder and one decoder covers the
 * field kinds, and is registered under its class name before the tests run, since reading picks
 * the decoder by that name. The cases go from a full round trip, through broken roots and fields,
 * to integers too large for their type.
 */
#include <gtest/gtest.h>

#include "platform/core/Archive.h"
#include "platform/core/Json.h"
#include "platform/core/UserDefaults.h"

using namespace platform;

namespace {

struct City : Archivable {
    std::string name;
    int64_t id = 0;
    int32_t rank = 0;
    double lat = 0;
    bool hot = false;
    std::shared_ptr<City> parent;
    std::vector<ArchivablePtr> children;
    std::map<std::string, ArchivablePtr> byName;

    std::string archiveClassName() const override { return "City"; }
    // The keys and kinds here must match those in decode; a field read as another kind can come
    // back empty without an error.
    void encodeWithCoder(ArchiveEncoder& c) const override {
        c.encodeString("name", name);
        c.encodeInt64("id", id);
        c.encodeInt32("rank", rank);
        c.encodeDouble("lat", lat);
        c.encodeBool("hot", hot);
        // Passed as a raw pointer that may be null, as it is for a record without a parent.
        c.encodeObject("parent", parent.get());
        c.encodeObjects("children", children);
        c.encodeDictionary("byName", byName);
    }
    // Missing fields leave empty values and do not fail the record, so a City with an empty field
    // set still decodes.
    static ArchivablePtr decode(const ArchiveDecoder& d) {
        auto c = std::make_shared<City>();
        c->name = d.decodeString("name");
        c->id = d.decodeInt64("id");
        c->rank = d.decodeInt32("rank");
        c->lat = d.decodeDouble("lat");
        c->hot = d.decodeBool("hot");
        c->parent = d.decodeObjectOf<City>("parent");
        c->children = d.decodeObjects("children");
        c->byName = d.decodeDictionary("byName");
        return c;
    }
};

// The constructor of this file-level object runs before main, so the class is known by the time a
// test unarchives a City.
struct Registered {
    Registered() { Archiver::registerClass("City", City::decode); }
} registered;

}  // namespace

TEST(ArchiveTest, NestedRecordsRoundTrip) {
    auto province = std::make_shared<City>();
    province->name = "浙江";
    province->id = 33;
    auto city = std::make_shared<City>();
    city->name = "杭州";
    // This is 2^33 + 1; cut down to 32 bits it would read back as 1.
    city->id = 8589934593LL;  // needs 64 bits
    city->rank = -3;
    city->lat = 30.25;
    city->hot = true;
    city->parent = province;
    auto district = std::make_shared<City>();
    district->name = "西湖区";
    city->children = {district};
    city->byName = {{"西湖区", district}};

    auto back = std::dynamic_pointer_cast<City>(Archiver::unarchive(Archiver::archive(*city)));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->name, "杭州");
    EXPECT_EQ(back->id, 8589934593LL);
    EXPECT_EQ(back->rank, -3);
    EXPECT_DOUBLE_EQ(back->lat, 30.25);
    EXPECT_TRUE(back->hot);
    ASSERT_TRUE(back->parent);
    EXPECT_EQ(back->parent->name, "浙江");
    ASSERT_EQ(back->children.size(), 1u);
    EXPECT_EQ(std::static_pointer_cast<City>(back->children[0])->name, "西湖区");
    EXPECT_EQ(back->byName.count("西湖区"), 1u);

    auto list = Archiver::unarchiveList(Archiver::archive(std::vector<ArchivablePtr>{province, city}));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->size(), 2u);

    UserDefaults::standard().setData("cities", Archiver::archive(*city));
    auto stored = Archiver::unarchive(*UserDefaults::standard().data("cities"));
    EXPECT_TRUE(std::dynamic_pointer_cast<City>(stored));
}

TEST(ArchiveTest, BrokenRecordsGiveNothing) {
    auto bytes = [](std::string s) { return Bytes(s.begin(), s.end()); };
    // From the outside in: no text, text that is not JSON, a class nobody registered, a record
    // without its fields, and an object where a list belongs.
    EXPECT_FALSE(Archiver::unarchive(bytes("")));
    EXPECT_FALSE(Archiver::unarchive(bytes("not json")));
    EXPECT_FALSE(Archiver::unarchive(bytes(R"({"root":{"$class":"Unknown","fields":{}}})")));
    EXPECT_FALSE(Archiver::unarchive(bytes(R"({"root":{"$class":"City"}})")));
    EXPECT_FALSE(Archiver::unarchiveList(bytes(R"({"root":{}})")));
    // A field of the wrong type reads as empty, the record still reads.
    auto c = std::dynamic_pointer_cast<City>(Archiver::unarchive(
        bytes(R"({"root":{"$class":"City","fields":{"name":{"t":"i32","v":5},"id":{"t":"s","v":"x"}}}})")));
    ASSERT_TRUE(c);
    EXPECT_EQ(c->name, "");
    EXPECT_EQ(c->id, 0);
    // A list keeps the records that read back.
    auto list = Archiver::unarchiveList(
        bytes(R"({"root":[{"$class":"City","fields":{}},{"$class":"Nope","fields":{}},7]})"));
    ASSERT_TRUE(list);
    // Of the three entries only the City counts: Nope has no decoder and 7 is not a record.
    EXPECT_EQ(list->size(), 1u);
}

// A stored integer beyond the range of its field reads clamped.
TEST(ArchiveTest, IntegersBeyondTheirRangeReadClamped) {
    const Json fields = *jsonParse(
        R"({"small":{"t":"i32","v":4294967296},"negative":{"t":"i64","v":-4294967296},)"
        R"("huge":{"t":"i64","v":18446744073709551615},"wide":{"t":"i32","v":-9000000000}})");
    ArchiveDecoder d(fields);
    // 4294967296 is 2^32, which plain truncation to 32 bits would turn into 0.
    EXPECT_EQ(d.decodeInt32("small"), INT32_MAX);
    EXPECT_EQ(d.decodeInt32("wide"), INT32_MIN);
    EXPECT_EQ(d.decodeInt32("negative"), INT32_MIN) << "an i64 read as an i32";
    EXPECT_EQ(d.decodeInt64("huge"), INT64_MAX);
    // The same entry read as 64 bits is exact: the type asked for sets the limit, not the stored
    // i32 mark.
    EXPECT_EQ(d.decodeInt64("small"), 4294967296);
}
