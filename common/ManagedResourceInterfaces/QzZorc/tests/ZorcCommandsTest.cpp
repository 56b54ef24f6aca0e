// Every command's block as the driver receives it, the error information,
// the blink buffer, the PCI information, the two commands whose buffers
// grow, and the refusal of the 64-bit form to a real node.
#include <gtest/gtest.h>

#include <cstdlib>

#include "Hex.h"
#include "QzZorc.h"
#include "QzZorcSend.h"
#include "ScriptedController.h"

namespace {

using zorctest::Received;
using zorctest::ScriptedController;
using Bytes = std::vector<std::uint8_t>;

const unsigned char kZeroLun[8] = {};
const unsigned char kOtherLun[8] = {0x10, 0, 0, 0x40, 0, 0, 0, 0};

Bytes hex(const std::string& text) {
    auto b = vrksim::fromHex(text);
    return b ? Bytes(b->begin(), b->end()) : Bytes{};
}

class ZorcCommands : public ::testing::Test {
protected:
    void SetUp() override {
        fd_ = controller_.open();
        ASSERT_GE(fd_, 0);
    }
    void TearDown() override { VRK::sys::closeDevice(fd_); }
    Received last() {
        auto all = controller_.received();
        EXPECT_FALSE(all.empty());
        return all.empty() ? Received{} : all.back();
    }
    ScriptedController controller_;
    int fd_ = -1;
};

TEST_F(ZorcCommands, EachCommandSendsItsBlockDirectionAndSize) {
    static Bytes buffer(23100);
    kelvoarray_error_info_t err;
    zorc_box_address_t sas, scsi;
    zorc_sense_bus_parameters_init_sas_box_index(&sas, 3);
    zorc_sense_bus_parameters_init_scsi_box_and_bus(&scsi, 1, 2);
    auto* b = buffer.data();
    const struct {
        const char* name;
        std::function<int(int)> call;
        const char* cdb;
        int direction;
        std::uint16_t size;
        const unsigned char* lun;
    } cases[] = {
        {"identify controller",
         [&](int fd) {
             return zorc_identify_controller(fd, kZeroLun, reinterpret_cast<zorc_identify_controller_t*>(b),
                                             &err);
         },
         "26000000000011020400", ZORC_XFER_READ, 516, kZeroLun},
        {"posted write status",
         [&](int fd) {
             return zorc_posted_write_status(fd, kZeroLun, reinterpret_cast<zorc_posted_write_status_t*>(b),
                                             &err);
         },
         "260000000000c1021d00", ZORC_XFER_READ, 541, kZeroLun},
        {"subsystem info",
         [&](int fd) {
             return zorc_sense_subsystem_info(fd, kZeroLun, reinterpret_cast<zorc_sense_subsystem_info_t*>(b),
                                              &err);
         },
         "2600000000006604c400", ZORC_XFER_READ, 1220, kZeroLun},
        {"controller parameters",
         [&](int fd) {
             return zorc_sense_controller_parameters(
                 fd, kZeroLun, reinterpret_cast<zorc_controller_parameters_t*>(b), &err);
         },
         "26000000000064020000", ZORC_XFER_READ, 512, kZeroLun},
        {"sense configuration",
         [&](int fd) {
             return zorc_sense_configuration(fd, kZeroLun, 0x0123,
                                             reinterpret_cast<zorc_sense_configuration_t*>(b), &err);
         },
         "26230000000050021d01", ZORC_XFER_READ, 541, kZeroLun},
        {"original configuration",
         [&](int fd) {
             return zorc_sense_original_configuration(fd, kZeroLun, 7,
                                                      reinterpret_cast<zorc_sense_configuration_t*>(b), &err);
         },
         "26070000000055021d00", ZORC_XFER_READ, 541, kZeroLun},
        {"identify logical drive",
         [&](int fd) { return zorc_identify_logical_drive(fd, kZeroLun, 2, b, &err); },
         "26020000000010020000", ZORC_XFER_READ, 512, kZeroLun},
        {"logical drive status",
         [&](int fd) {
             return zorc_identify_logical_drive_status(
                 fd, kZeroLun, 5, reinterpret_cast<zorc_identify_logical_drive_status_t*>(b), &err);
         },
         "26050000000012060000", ZORC_XFER_READ, 1536, kZeroLun},
        {"identify physical device",
         [&](int fd) { return zorc_identify_physical_device(fd, kZeroLun, 0x0123, b, &err); },
         "26002300000015080001", ZORC_XFER_READ, 2048, kZeroLun},
        {"identify physical device, other LUN",
         [&](int fd) { return zorc_identify_physical_device(fd, kOtherLun, 0x0123, b, &err); },
         "26000000002315080001", ZORC_XFER_READ, 2048, kOtherLun},
        {"small identify physical device",
         [&](int fd) { return zorc_small_identify_physical_device(fd, kZeroLun, 4, b, &err); },
         "26000400000015020000", ZORC_XFER_READ, 512, kZeroLun},
        {"bus parameters, SAS box index",
         [&](int fd) { return zorc_sense_bus_parameters(fd, kZeroLun, sas, b, &err); },
         "26000000000365000000000000000000", ZORC_XFER_READ, 512, kZeroLun},
        {"bus parameters, SCSI box and bus",
         [&](int fd) { return zorc_sense_bus_parameters(fd, kZeroLun, scsi, b, &err); },
         "26000000010265000000000000000000", ZORC_XFER_READ, 512, kZeroLun},
        {"statistics",
         [&](int fd) {
             return zorc_sense_monitor_and_performance_statistics(fd, kZeroLun, 0x0123, 1, b, &err);
         },
         "260023010200a0000001000000000000", ZORC_XFER_READ, 256, kZeroLun},
        {"erase progress", [&](int fd) { return zorc_sense_erase_progress(fd, kZeroLun, b, &err); },
         "260000000000e5220000000000000000", ZORC_XFER_READ, 8704, kZeroLun},
        {"mirror groups",
         [&](int fd) {
             return zorc_get_mirror_drive_pairs_and_parity_drive_groups(fd, kZeroLun, 7, b, 4620, &err);
         },
         "2607000000005d120c00000000000000", ZORC_XFER_READ, 4620, kZeroLun},
        {"pause", [&](int fd) { return zorc_pause_background_activity(fd, kZeroLun, 1, &err); },
         "26000000000198000000000000000000", ZORC_XFER_READ, 512, kZeroLun},
        {"pause without the flag",
         [&](int fd) { return zorc_pause_background_activity(fd, kZeroLun, 0, &err); },
         "26000000000098000000000000000000", ZORC_XFER_READ, 512, kZeroLun},
        {"resume", [&](int fd) { return zorc_resume_background_activity(fd, kZeroLun, &err); },
         "26000000000099000000000000000000", ZORC_XFER_READ, 512, kZeroLun},
        {"blink", [&](int fd) { return zorc_blink_physical_drive(fd, kZeroLun, 3, 30); },
         "26000000000016000000000000000000", ZORC_XFER_WRITE, 1024, kZeroLun},
        {"fail drive", [&](int fd) { return zorc_fail_physical_drive(fd, kZeroLun, 9, &err); },
         "270000000000f1000400000000000000", ZORC_XFER_WRITE, 4, kZeroLun},
        {"notify on event", [&](int fd) { return zorc_notify_on_event(fd, kZeroLun, b, &err); },
         "c0d00000000000010000020000000000", ZORC_XFER_READ, 512, kZeroLun},
        {"inquiry, page 0x83", [&](int fd) { return zorc_inquiry(fd, kOtherLun, 0x83, b, 64, &err); },
         "120183004000", ZORC_XFER_READ, 64, kOtherLun},
        {"inquiry, standard", [&](int fd) { return zorc_inquiry(fd, kZeroLun, 0, b, 64, &err); },
         "120000004000", ZORC_XFER_READ, 64, kZeroLun},
        {"zero-size read",
         [&](int fd) { return qzzorc::readZorc10(fd, kZeroLun, 0x11, 0, nullptr, 0, &err); },
         "26000000000011000000", ZORC_XFER_NONE, 0, kZeroLun},
    };
    for (const auto& c : cases) {
        controller_.clear();
        EXPECT_EQ(c.call(fd_), 0) << c.name;
        const Received r = last();
        EXPECT_EQ(r.cdb(), hex(c.cdb)) << c.name;
        EXPECT_EQ(r.direction(), c.direction) << c.name;
        EXPECT_EQ(r.request.type & 0x3F, 0x20) << c.name;  // a command, simple queueing
        EXPECT_EQ(r.request.buffer_size, c.size) << c.name;
        EXPECT_EQ(r.request.timeout, 0) << c.name;
        EXPECT_EQ(Bytes(r.request.lun_address, r.request.lun_address + 8), Bytes(c.lun, c.lun + 8)) << c.name;
        EXPECT_EQ(Bytes(r.request.cdb + r.request.cdb_length, r.request.cdb + 16),
                  Bytes(16 - r.request.cdb_length, 0))
            << c.name;
    }
    // The write buffers: the blink set and the drive number.
    zorc_blink_physical_drive(fd_, kZeroLun, 3, 30);
    Bytes blink = last().written;
    EXPECT_EQ(blink[0], 30);
    EXPECT_EQ(blink[8 + 3], 1);
    EXPECT_EQ(std::count(blink.begin(), blink.end(), 0), 1022);
    zorc_fail_physical_drive(fd_, kZeroLun, 9, &err);
    EXPECT_EQ(last().written, (Bytes{9, 0, 0, 0}));
}

TEST_F(ZorcCommands, ErrorInformationIsCopiedOnlyAfterASuccessfulIoctl) {
    controller_.answer([](const Received&, std::uint8_t*, zorc_passthru_request_t& reply) {
        reply.command_status = 0x0102;
        reply.scsi_status = 2;
        reply.sense_length = 18;
        reply.residual_count = 77;
        reply.offending_size = 1;
        reply.offending_number = 6;
        reply.offending_value = 0xABCD;
        reply.sense_data[0] = 0x70;
        reply.sense_data[31] = 0x5A;
        return 0;
    });
    zorc_identify_controller_t id;
    kelvoarray_error_info_t err;
    ASSERT_EQ(zorc_identify_controller(fd_, kZeroLun, &id, &err), 0);
    EXPECT_EQ(err.command_status, 0x0102u);
    EXPECT_EQ(err.scsi_status, 2);
    EXPECT_EQ(err.sense_length, 18);
    EXPECT_EQ(err.residual_count, 77u);
    EXPECT_EQ(err.offending_size, 1);
    EXPECT_EQ(err.offending_number, 6);
    EXPECT_EQ(err.offending_value, 0xABCDu);
    EXPECT_EQ(err.sense_data[0], 0x70);
    EXPECT_EQ(err.sense_data[31], 0x5A);

    controller_.answer([](const Received&, std::uint8_t*, zorc_passthru_request_t&) {
        errno = EIO;
        return -5;
    });
    std::memset(&err, 0xAB, sizeof err);
    EXPECT_EQ(zorc_identify_controller(fd_, kZeroLun, &id, &err), -5);
    kelvoarray_error_info_t untouched;
    std::memset(&untouched, 0xAB, sizeof untouched);
    EXPECT_EQ(std::memcmp(&err, &untouched, sizeof err), 0);
    // Identify physical device clears the command status before it sends.
    EXPECT_EQ(zorc_identify_physical_device(fd_, kZeroLun, 1, std::vector<std::uint8_t>(2048).data(), &err),
              -5);
    EXPECT_EQ(err.command_status, 0u);
    EXPECT_EQ(err.scsi_status, 0xAB);
}

TEST_F(ZorcCommands, BlinkRefusesWhatItCannotSendAndReportsTheCommandStatus) {
    unsigned char set[257] = {};
    EXPECT_EQ(zorc_blink_physical_drive_set(fd_, kZeroLun, set, 257, 10), -1);
    EXPECT_EQ(zorc_blink_physical_drive(fd_, kZeroLun, 256, 10), -1);
    EXPECT_EQ(zorc_blink_physical_drive(fd_, kZeroLun, -1, 10), -1);
    EXPECT_TRUE(controller_.received().empty());  // nothing was sent
    set[0] = set[255] = 1;
    EXPECT_EQ(zorc_blink_physical_drive_set(fd_, kZeroLun, set, 256, 0xFFFFFFFFu), 0);
    Bytes written = last().written;
    EXPECT_EQ(written[0] & written[1] & written[2] & written[3], 0xFF);  // the duration as given
    EXPECT_EQ(written[8], 1);
    EXPECT_EQ(written[8 + 255], 1);
    EXPECT_EQ(zorc_stop_blinking_drives(fd_, kZeroLun), 0);
    written = last().written;
    EXPECT_EQ(std::count(written.begin(), written.end(), 0), 1024);

    controller_.answer([](const Received&, std::uint8_t*, zorc_passthru_request_t& reply) {
        reply.command_status = 4;
        return 0;
    });
    EXPECT_EQ(zorc_stop_blinking_drives(fd_, kZeroLun), -1);
    controller_.answer([](const Received&, std::uint8_t*, zorc_passthru_request_t&) { return -1; });
    EXPECT_EQ(zorc_blink_physical_drive(fd_, kZeroLun, 1, 5), -1);
}

TEST_F(ZorcCommands, PciInformationIsDecodedAndAFailureLeavesItCleared) {
    controller_.otherIoctl = [](unsigned long request, void* arg) {
        if (request != ZORC_GET_PCI_INFO_IOCTL) return -1;
        zorc_pci_ioctl_block_t block{0x0A, (2 << 3) | 5, 0x0102, 0x33541EF7u};
        std::memcpy(arg, &block, sizeof block);
        return 0;
    };
    zorc_pci_info_t info;
    ASSERT_EQ(zorc_get_pci_info(fd_, &info), 0);
    EXPECT_EQ(info.board_id, 0x33541EF7u);
    EXPECT_EQ(info.domain, 0x0102u);
    EXPECT_EQ(info.bus, 0x0A);
    EXPECT_EQ(info.device, 2);
    EXPECT_EQ(info.function, 5);
    controller_.otherIoctl = [](unsigned long, void*) { return -1; };
    EXPECT_EQ(zorc_get_pci_info(fd_, &info), -1);
    EXPECT_EQ(info.board_id | info.domain | info.bus | info.device | info.function, 0u);
}

TEST_F(ZorcCommands, LogicalDriveStatusGrowsToTheReportedTotalWithinItsBounds) {
    // Answers command status 3 with `total` until the buffer holds it.
    auto growing = [](std::function<std::uint32_t(std::uint16_t)> total) {
        return [=](const Received& r, std::uint8_t* buffer, zorc_passthru_request_t& reply) {
            const std::uint32_t t = total(r.request.buffer_size);
            zorctest::putLe32(buffer + 1020, t);
            reply.command_status = static_cast<std::uint16_t>(t > r.request.buffer_size ? 3 : 0);
            return 0;
        };
    };
    zorc_identify_logical_drive_status_t* status = nullptr;
    unsigned int size = 0;
    kelvoarray_error_info_t err;
    controller_.answer(growing([](std::uint16_t) { return 4000u; }));
    ASSERT_EQ(zorc_identify_logical_drive_status_alloc(fd_, kZeroLun, 3, &status, &size, &err), 0);
    ASSERT_EQ(controller_.received().size(), 2u);
    EXPECT_EQ(controller_.received()[1].request.buffer_size, 4000);
    EXPECT_EQ(controller_.received()[1].cdb()[7], 0x0F);
    EXPECT_EQ(controller_.received()[1].cdb()[8], 0xA0);
    EXPECT_EQ(size, 4000u);
    EXPECT_EQ(zorc32_to_cpu(status->bytes + 1020), 4000u);
    // A later call reuses the buffer while it is large enough.
    controller_.clear();
    ASSERT_EQ(zorc_identify_logical_drive_status_alloc(fd_, kZeroLun, 3, &status, &size, &err), 0);
    EXPECT_EQ(controller_.received().size(), 1u);
    std::free(status);

    // A total that keeps moving, or cannot be the data: an error, nothing handed out.
    const struct {
        const char* name;
        std::function<std::uint32_t(std::uint16_t)> total;
        std::uint16_t status;
        std::size_t commands;
    } failing[] = {
        {"moving", [](std::uint16_t have) { return have + 100u; }, 3, 4},
        {"moving with status 2", [](std::uint16_t have) { return have + 8u; }, 2, 4},
        {"below 1024", [](std::uint16_t) { return 1000u; }, 2, 1},
        {"beyond 16 bits", [](std::uint16_t) { return 70000u; }, 3, 1},
    };
    for (const auto& f : failing) {
        controller_.clear();
        controller_.answer([&](const Received& r, std::uint8_t* buffer, zorc_passthru_request_t& reply) {
            zorctest::putLe32(buffer + 1020, f.total(r.request.buffer_size));
            reply.command_status = f.status;
            return 0;
        });
        status = nullptr;
        size = 0;
        EXPECT_EQ(zorc_identify_logical_drive_status_alloc(fd_, kZeroLun, 3, &status, &size, &err), -1)
            << f.name;
        EXPECT_EQ(status, nullptr) << f.name;
        EXPECT_EQ(size, 0u) << f.name;
        EXPECT_EQ(controller_.received().size(), f.commands) << f.name;
    }

    // Another status is the caller's to read; a failed ioctl releases the buffer.
    controller_.answer([](const Received&, std::uint8_t*, zorc_passthru_request_t& reply) {
        reply.command_status = 9;
        return 0;
    });
    status =
        static_cast<zorc_identify_logical_drive_status_t*>(std::malloc(100));  // an earlier, smaller buffer
    size = 100;
    ASSERT_EQ(zorc_identify_logical_drive_status_alloc(fd_, kZeroLun, 3, &status, &size, &err), 0);
    EXPECT_EQ(err.command_status, 9u);
    EXPECT_EQ(size, 1536u);
    controller_.answer([](const Received&, std::uint8_t*, zorc_passthru_request_t&) { return -7; });
    EXPECT_EQ(zorc_identify_logical_drive_status_alloc(fd_, kZeroLun, 3, &status, &size, &err), -7);
    EXPECT_EQ(status, nullptr);
    EXPECT_EQ(size, 0u);
}

TEST_F(ZorcCommands, MirrorGroupsGrowToTheCappedTotalAndNeverShrink) {
    std::uint32_t reported = 30000;
    controller_.answer([&](const Received&, std::uint8_t* buffer, zorc_passthru_request_t& reply) {
        zorctest::putLe32(buffer + 516, reported);
        reply.command_status = 3;
        return 0;
    });
    unsigned char* data = nullptr;
    unsigned int size = 0;
    kelvoarray_error_info_t err;
    EXPECT_EQ(zorc_allocate_and_get_mirror_drive_pairs_and_parity_drive_groups(fd_, kZeroLun, 2, &data, &size,
                                                                               &err),
              0);
    EXPECT_EQ(size, 23100u);
    ASSERT_EQ(controller_.received().size(), 2u);
    EXPECT_EQ(controller_.received()[0].request.buffer_size, 4620);
    EXPECT_EQ(controller_.received()[1].request.buffer_size, 23100);
    std::free(data);

    controller_.clear();
    reported = 4000;  // status 3 with a smaller total
    EXPECT_EQ(zorc_allocate_and_get_mirror_drive_pairs_and_parity_drive_groups(fd_, kZeroLun, 2, &data, &size,
                                                                               &err),
              0);
    EXPECT_EQ(size, 4620u);
    EXPECT_EQ(controller_.received().size(), 1u);
    std::free(data);

    controller_.clear();
    unsigned char small[16];
    EXPECT_EQ(zorc_get_mirror_drive_pairs_and_parity_drive_groups(fd_, kZeroLun, 256, small, 16, &err), -1);
    EXPECT_EQ(zorc_get_mirror_drive_pairs_and_parity_drive_groups(fd_, kZeroLun, 1, small, 65536, &err), -1);
    EXPECT_TRUE(controller_.received().empty());
}

TEST(ZorcRealNodes, TheWideFormIsNeverSentToARealNode) {
    const int fd = VRK::sys::openDevice("/dev/null", O_RDWR);
    ASSERT_GE(fd, 0);
    zorc_identify_controller_t id;
    kelvoarray_error_info_t err;
    EXPECT_EQ(zorc_identify_controller(fd, kZeroLun, &id, &err), -1);
    EXPECT_EQ(errno, ENOTTY);
    VRK::sys::closeDevice(fd);
}

}  // namespace
