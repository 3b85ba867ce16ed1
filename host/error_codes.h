#pragma once
// How host failures (errno values) become the system's error codes.
namespace tx::host {

// The system's error codes that the host layer produces.
namespace code {
inline constexpr int OutOfMemory = 7;
inline constexpr int OutOfStringSpace = 14;
inline constexpr int DeviceTimeout = 24;
inline constexpr int DeviceFault = 25;
inline constexpr int OutOfPaper = 27;
inline constexpr int InternalError = 51;
inline constexpr int BadFileName = 52;  // also: the named drive does not exist
inline constexpr int FileNotFound = 53;
inline constexpr int DeviceIoError = 57;
inline constexpr int DiskFull = 61;
inline constexpr int InputPastEnd = 62;
inline constexpr int TooManyFiles = 67;
inline constexpr int DeviceUnavailable = 68;
inline constexpr int PermissionDenied = 70;
inline constexpr int DiskNotReady = 71;
inline constexpr int DiskMediaError = 72;
inline constexpr int PathFileAccessError = 75;
inline constexpr int PathNotFound = 76;
}  // namespace code

// A failing operation on a file of a drive.
int diskErrorCode(int err);
// A failing operation on the printer sink.
int printerErrorCode(int err);

}  // namespace tx::host
