// The host settings of the configuration file: serial devices, hardware port ranges and the
// leave-Windows commands; lines that cannot be used are reported and left out. Ports
// outside the allowed ranges answer as an empty bus.
#include <gtest/gtest.h>

#include "platform/dos/host_settings.h"
#include "platform/ports/io_ports.h"
#include "tests/support/run.h"

namespace zintar::system {
namespace {

using platform::dos::HostSettings;
using platform::dos::read_host_settings;

TEST(HostSettings, ReadsPortsRangesAndCommands) {
  std::string dir = zintar::test::make_temp_dir("settings");
  zintar::test::write_file(dir + "/z.ini",
                           "[ports]\r\ncom2 = /dev/ttyUSB0\r\nCOM4 =\r\nCOM9 = /dev/x\r\nLPT1 = /dev/lp0\r\n"
                           "[ioports]\r\ndrucker = 0x378-0x37A, 0x3BC\r\nspiel = 513\r\nkaputt = 0x400-0x3FF\r\nzu = 70000\r\n"
                           "[exitwindows]\r\nshutdown = halt -p\r\n");
  HostSettings s;
  auto problems = read_host_settings(dir + "/z.ini", &s);
  EXPECT_EQ(s.com_ports[0], "/dev/ttyS0");
  EXPECT_EQ(s.com_ports[1], "/dev/ttyUSB0");
  EXPECT_EQ(s.com_ports[2], "/dev/ttyS2");
  EXPECT_EQ(s.com_ports[3], "");
  std::vector<std::pair<uint32_t, uint32_t>> ranges = {{0x378, 0x37A}, {0x3BC, 0x3BC}, {513, 513}};
  EXPECT_EQ(s.io_ranges, ranges);
  EXPECT_EQ(s.shutdown_command, "halt -p");
  EXPECT_EQ(s.restart_command, "");
  ASSERT_EQ(problems.size(), 4u);
  EXPECT_NE(problems[0].find("COM9"), std::string::npos);
  EXPECT_NE(problems[1].find("LPT1"), std::string::npos);
  EXPECT_NE(problems[2].find("kaputt"), std::string::npos);
  EXPECT_NE(problems[3].find("70000"), std::string::npos);
}

TEST(HostSettings, AMissingFileGivesTheDefaults) {
  HostSettings s;
  s.shutdown_command = "x";
  EXPECT_TRUE(read_host_settings("/nonexistent/zintar.ini", &s).empty());
  EXPECT_EQ(s.com_ports[3], "/dev/ttyS3");
  EXPECT_TRUE(s.io_ranges.empty());
  EXPECT_EQ(s.shutdown_command, "");
}

// Only ports outside the allowed range are asked here: a test must never touch real ports.
TEST(IoPorts, PortsOutsideTheAllowedRangesAreAnEmptyBus) {
  platform::ports::set_allowed_ranges({{0x378, 0x37A}});
  EXPECT_EQ(platform::ports::in_byte(0x377), 0xFF);
  EXPECT_EQ(platform::ports::in_byte(0x37B), 0xFF);
  EXPECT_EQ(platform::ports::in_word(0x37A), 0xFFFF);  // its second byte lies outside
  platform::ports::out_byte(0x3F8, 0x55);               // does nothing
  platform::ports::set_allowed_ranges({});
  EXPECT_EQ(platform::ports::in_word(0x378), 0xFFFF);
}

}  // namespace
}  // namespace zintar::system
