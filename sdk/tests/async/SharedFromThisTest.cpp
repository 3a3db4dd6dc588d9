/*
 * Tests std_inheritable_enable_shared_from_this when one class has two bases derived from it.
 * Either base must hand back a shared_ptr or weak_ptr that shares ownership with the owning
 * pointer. An object that no shared_ptr owns must throw std::bad_weak_ptr.
 */
#include <marlo/StdInheritableEnableSharedFromThis.h>

#include <memory>

#include <gtest/gtest.h>

namespace {

struct Reader : marlo::std_inheritable_enable_shared_from_this<Reader> {
    int reads = 0;
};

struct Writer : marlo::std_inheritable_enable_shared_from_this<Writer> {
    int writes = 0;
};

// Two bases that both want shared references: one anchor serves both.
struct Device : Reader, Writer {};

TEST(StdInheritableEnableSharedFromThis, EveryBaseRecoversTheOwningPointer)
{
    const auto device = std::make_shared<Device>();
    const std::shared_ptr<Reader> reader = device->Reader::shared_from_this();
    const std::shared_ptr<Writer> writer = device->Writer::shared_from_this();
    EXPECT_EQ(reader.get(), static_cast<Reader*>(device.get()));
    EXPECT_EQ(writer.get(), static_cast<Writer*>(device.get()));
    // Three owners share one count, device, reader and writer, so both bases draw on the same
    // owner.
    EXPECT_EQ(device.use_count(), 3);

    const std::weak_ptr<Writer> weak = device->Writer::weak_from_this();
    EXPECT_EQ(weak.lock().get(), writer.get());

    const Device& constDevice = *device;
    EXPECT_EQ(constDevice.Reader::shared_from_this().get(), reader.get());
}

TEST(StdInheritableEnableSharedFromThis, UnownedObjectThrowsBadWeakPtr)
{
    // A stack object has no owning shared_ptr, so both shared_from_this and weak_from_this must
    // throw.
    Device device;
    EXPECT_THROW(device.Reader::shared_from_this(), std::bad_weak_ptr);
    EXPECT_THROW(device.Writer::weak_from_this(), std::bad_weak_ptr);
}

}  // namespace
