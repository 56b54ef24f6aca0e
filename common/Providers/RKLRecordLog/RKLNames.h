// Names the management-log classes share.
#pragma once

namespace VRK {
namespace rkl {

inline constexpr char nameSpace[] = "root/qzx";
inline constexpr char logClassName[] = "VRK_RKLRecordLog";
inline constexpr char logName[] = "RKL record log";
inline constexpr char logDescription[] = "Resident Keeping Log";
inline constexpr char logInstanceId[] = "QZX:VRK_RKLRecordLog:1";
inline constexpr char entryClassName[] = "VRK_RKLLogEntry";
inline constexpr char entryIdPrefix[] = "QZX:VRK_RKLLogEntry:";

}  // namespace rkl
}  // namespace VRK
