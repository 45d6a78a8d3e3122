/*
 * Writes a minidump of the running process to a seekable descriptor: registers and stacks of its
 * threads, code around the crash, modules, memory map and process status. CDumpFile hands out file
 * offsets first and fills them later, so a record can point to data placed elsewhere.
 * WriteMinidump stores the threads and code before the streams that refer to them, and the
 * directory and header last. The code here uses the stack and static buffers instead of the heap,
 * so only one dump can be written at a time. A failed write stops the later ones and shows in the
 * final result.
 */
#include "Minidump.h"

#include "CrashEvent.h"
#include "ProcessMaps.h"
#include "SignalSafeWriter.h"
#include "ThreadSnapshot.h"

#include <cpuid.h>
#include <csignal>
#include <cstddef>
#include <ctime>
#include <unistd.h>

namespace {

// Numbers of the minidump format, as Breakpad's minidump_format.h defines them.
constexpr uint32_t kSignature = 0x504D444D;  // "MDMP"
constexpr uint32_t kVersion = 0x0000A793;
constexpr uint32_t kThreadListStream = 3;
constexpr uint32_t kModuleListStream = 4;
constexpr uint32_t kMemoryListStream = 5;
constexpr uint32_t kExceptionStream = 6;
constexpr uint32_t kSystemInfoStream = 7;
constexpr uint32_t kMiscInfoStream = 15;
constexpr uint32_t kMiscProcessId = 0x1;
constexpr uint32_t kLinuxProcStatusStream = 0x47670003;
constexpr uint32_t kLinuxMapsStream = 0x47670009;
constexpr uint16_t kProcessorAmd64 = 9;
constexpr uint32_t kPlatformLinux = 0x8201;
constexpr uint32_t kCvSignatureElf = 0x4270454C;  // "BpEL"
constexpr uint32_t kContextAmd64 = 0x00100000;
constexpr uint32_t kContextControl = 0x1;
constexpr uint32_t kContextInteger = 0x2;
constexpr uint32_t kContextSegments = 0x4;
constexpr uint32_t kContextFloatingPoint = 0x8;
// The size of the directory, both in the file and in WriteMinidump's array. It must cover every
// addStream call there, since addStream does not check the bound; a new stream needs a higher
// count.
constexpr uint32_t kStreamCount = 8;

// The stack kept for the debugger's unwinding: the red zone below the stack
// pointer and at most this much above it.
constexpr uint64_t kRedZone = 128;
constexpr uint64_t kMaxStackBytes = 256 * 1024;
// Code bytes kept on either side of the instruction pointer.
constexpr uint64_t kCodeBytesAround = 256;
constexpr size_t kMaxProcStatus = 16384;
// The unit of copying in CopyMemoryAt, and so also the most that one failed read turns to zeros.
constexpr size_t kCopyChunk = 4096;

#pragma pack(push, 1)
// rva is an offset from the start of the file, as CDumpFile::Reserve returns it, not an address in
// memory. These structs go to the file byte for byte, which is why they are packed and their field
// order and widths must not change.
struct MDLocationDescriptor
{
    uint32_t dataSize;
    uint32_t rva;
};

// Ties an address range of the process to the place in the file where its bytes were copied.
struct MDMemoryDescriptor
{
    uint64_t startOfMemoryRange;
    MDLocationDescriptor memory;
};

struct MDRawHeader
{
    uint32_t signature;
    uint32_t version;
    uint32_t streamCount;
    uint32_t streamDirectoryRva;
    uint32_t checksum;
    uint32_t timeDateStamp;
    uint64_t flags;
};

struct MDRawDirectory
{
    uint32_t streamType;
    MDLocationDescriptor location;
};

struct MDRawSystemInfo
{
    uint16_t processorArchitecture;
    uint16_t processorLevel;
    uint16_t processorRevision;
    uint8_t numberOfProcessors;
    uint8_t productType;
    uint32_t majorVersion;
    uint32_t minorVersion;
    uint32_t buildNumber;
    uint32_t platformId;
    uint32_t csdVersionRva;
    uint16_t suiteMask;
    uint16_t reserved2;
    uint32_t vendorId[3];
    uint32_t versionInformation;
    uint32_t featureInformation;
    uint32_t amdExtendedCpuFeatures;
};

struct MDRawMiscInfo
{
    uint32_t sizeOfInfo;
    uint32_t flags1;
    uint32_t processId;
    uint32_t processCreateTime;
    uint32_t processUserTime;
    uint32_t processKernelTime;
};

struct MDRawThread
{
    uint32_t threadId;
    uint32_t suspendCount;
    uint32_t priorityClass;
    uint32_t priority;
    uint64_t teb;
    MDMemoryDescriptor stack;
    MDLocationDescriptor threadContext;
};

struct MDVSFixedFileInfo
{
    uint32_t fields[13];
};

struct MDRawModule
{
    uint64_t baseOfImage;
    uint32_t sizeOfImage;
    uint32_t checksum;
    uint32_t timeDateStamp;
    uint32_t moduleNameRva;
    MDVSFixedFileInfo versionInfo;
    MDLocationDescriptor cvRecord;
    MDLocationDescriptor miscRecord;
    uint64_t reserved0;
    uint64_t reserved1;
};

struct MDException
{
    uint32_t exceptionCode;
    uint32_t exceptionFlags;
    uint64_t exceptionRecord;
    uint64_t exceptionAddress;
    uint32_t numberParameters;
    uint32_t align;
    uint64_t exceptionInformation[15];
};

// threadContext may point to the same bytes as a thread's record in the thread list; the format
// refers to contexts by offset.
struct MDRawExceptionStream
{
    uint32_t threadId;
    uint32_t align;
    MDException exceptionRecord;
    MDLocationDescriptor threadContext;
};

struct MDRawContextAMD64
{
    uint64_t home[6];
    uint32_t contextFlags;
    uint32_t mxCsr;
    uint16_t cs, ds, es, fs, gs, ss;
    uint32_t eflags;
    uint64_t dr0, dr1, dr2, dr3, dr6, dr7;
    uint64_t rax, rcx, rdx, rbx, rsp, rbp, rsi, rdi;
    uint64_t r8, r9, r10, r11, r12, r13, r14, r15;
    uint64_t rip;
    uint8_t fltSave[512];  // the FXSAVE image
    uint8_t vectorRegisters[26 * 16];
    uint64_t vectorControl;
    uint64_t debugControl;
    uint64_t lastBranchToRip;
    uint64_t lastBranchFromRip;
    uint64_t lastExceptionToRip;
    uint64_t lastExceptionFromRip;
};
#pragma pack(pop)

// The sizes guard the packing. With natural alignment MDRawModule would have 4 bytes of padding
// before reserved0 and take 112 bytes instead of 108, and a reader would misplace every module
// after the first.
static_assert(sizeof(MDRawHeader) == 32);
static_assert(sizeof(MDRawDirectory) == 12);
static_assert(sizeof(MDRawSystemInfo) == 56);
static_assert(sizeof(MDRawMiscInfo) == 24);
static_assert(sizeof(MDRawThread) == 48);
static_assert(sizeof(MDRawModule) == 108);
static_assert(sizeof(MDRawExceptionStream) == 168);
static_assert(sizeof(MDRawContextAMD64) == 1232);
// Also catches two register fields of different widths being swapped or one being left out before
// rip: 48 bytes of home, 8 of flags, 12 of segments, 4 of eflags, 48 of debug registers and 128 of
// general registers make 248.
static_assert(offsetof(MDRawContextAMD64, rip) == 248);

// Clears every byte, so fields that are not set afterwards, reserved ones included, reach the file
// as zeros and not as leftover stack content. T must be a plain struct for which all-zero bytes
// are a valid value.
template <typename T>
void Zero(T* value)
{
    auto* bytes = reinterpret_cast<uint8_t*>(value);
    for (size_t i = 0; i < sizeof(T); ++i)
        bytes[i] = 0;
}

// The dump file, laid out by reserving places first and filling them after.
class CDumpFile
{
public:
    explicit CDumpFile(int fd) : m_fd(fd) {}

    // Only moves the end mark; nothing is written yet. The 32-byte header gets offset 0, the
    // directory of 8 * 12 = 96 bytes gets 32, and the next block starts at 128. A size of 12
    // advances the mark by 16. A size of 0 does not move it, so an empty block shares its offset
    // with the next one.
    uint32_t Reserve(size_t size)
    {
        const uint32_t rva = m_end;
        // Every block starts 8-aligned, as the readers expect of 64-bit fields.
        m_end += static_cast<uint32_t>((size + 7) & ~size_t{7});
        return rva;
    }

    // Blocks may be written in any order. Seeking past the current end leaves a gap that reads as
    // zeros, which also covers the alignment padding between blocks.
    void WriteAt(uint32_t rva, const void* data, size_t size)
    {
        if (m_failed || lseek(m_fd, static_cast<off_t>(rva), SEEK_SET) != static_cast<off_t>(rva))
        {
            m_failed = true;
            return;
        }
        // m_failed is false whenever this is reached, so the assignment cannot hide an earlier
        // failure.
        m_failed = !WriteAllSignalSafe(m_fd, data, size);
    }

    template <typename T>
    void WriteAt(uint32_t rva, const T& value)
    {
        WriteAt(rva, &value, sizeof value);
    }

    // Copies memory of this process; unreadable pages come out as zeros.
    void CopyMemoryAt(uint32_t rva, uint64_t address, size_t size)
    {
        // Static storage keeps 4 KiB off the stack, which may be a small one in a signal handler;
        // the buffer is shared by all calls.
        static uint8_t chunk[kCopyChunk];
        for (size_t done = 0; done < size; done += kCopyChunk)
        {
            const size_t part = size - done < kCopyChunk ? size - done : kCopyChunk;
            // A failed read zeroes the whole part and the copy goes on, so the block keeps the
            // size its descriptor gives and later addresses still line up.
            if (!ReadOwnMemory(address + done, chunk, part))
                for (size_t i = 0; i < part; ++i)
                    chunk[i] = 0;
            WriteAt(static_cast<uint32_t>(rva + done), chunk, part);
        }
    }

    // A MINIDUMP_STRING: byte length, UTF-16 text, a terminating NUL.
    uint32_t WriteString(const char* utf8, size_t length)
    {
        // Twice the byte count is enough: a UTF-8 sequence never gives more UTF-16 units than it
        // has bytes. A two-byte letter reserves 4 + 4 + 2 = 10 bytes, rounded to 16, and uses 8 of
        // them.
        const uint32_t rva = Reserve(sizeof(uint32_t) + 2 * length + 2);
        uint32_t units = 0;
        uint32_t at = rva + sizeof(uint32_t);
        size_t i = 0;
        while (i < length)
        {
            uint32_t code = DecodeUtf8(utf8, length, &i);
            if (code >= 0x10000)
            {
                // A code point above 0xFFFF becomes a surrogate pair: U+1F600 leaves 0xF600, whose
                // upper part 0x3D gives 0xD83D and whose low ten bits 0x200 give 0xDE00.
                code -= 0x10000;
                WriteUnit(&at, static_cast<uint16_t>(0xD800 + (code >> 10)));
                WriteUnit(&at, static_cast<uint16_t>(0xDC00 + (code & 0x3FF)));
                units += 2;
            }
            else
            {
                WriteUnit(&at, static_cast<uint16_t>(code));
                ++units;
            }
        }
        WriteUnit(&at, 0);
        // The length is in bytes and leaves out the NUL. It is written last because the number of
        // units is known only after decoding.
        WriteAt(rva, static_cast<uint32_t>(units * 2));
        return rva;
    }

    bool HasFailed() const { return m_failed; }

private:
    void WriteUnit(uint32_t* at, uint16_t unit)
    {
        WriteAt(*at, unit);
        *at += 2;
    }

    // One code point; a byte that starts no valid sequence stands for U+FFFD.
    static uint32_t DecodeUtf8(const char* text, size_t length, size_t* at)
    {
        // The lead byte is consumed before any check, so every call advances and WriteString's
        // loop ends even on malformed text.
        const auto lead = static_cast<uint8_t>(text[(*at)++]);
        if (lead < 0x80)
            return lead;
        // The number of continuation bytes. 0x80 to 0xC1 give -1: they are continuation bytes
        // themselves or could start only an overlong form.
        const int extra = lead >= 0xF0 && lead < 0xF5 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC2 ? 1 : -1;
        if (extra < 0 || *at + static_cast<size_t>(extra) > length)
            return 0xFFFD;
        // Keeps the payload bits of the lead: 5, 4 or 3 of them for 1, 2 or 3 continuation bytes.
        // E2 82 AC starts with 2, grows to 0x82 and ends as 0x20AC.
        uint32_t code = lead & (0x3Fu >> extra);
        for (int k = 0; k < extra; ++k)
        {
            const auto next = static_cast<uint8_t>(text[*at]);
            // The offending byte is not consumed, so the next call reads it as a lead and a plain
            // letter after a broken sequence survives.
            if ((next & 0xC0) != 0x80)
                return 0xFFFD;
            code = (code << 6) | (next & 0x3F);
            ++*at;
        }
        return code;
    }

    int m_fd;
    // The next free offset, a multiple of 8 after every Reserve.
    uint32_t m_end = 0;
    // Set by the first failed seek or write and never cleared; from then on WriteAt does nothing.
    bool m_failed = false;
};

// complete is false for a context that holds only the stack and instruction pointers.
void FillContext(const ucontext_t& uc, bool complete, MDRawContextAMD64* out)
{
    Zero(out);
    const greg_t* r = uc.uc_mcontext.gregs;
    // The flags tell a reader which register groups to believe. The integer and segment registers
    // are copied below in either case, but for an incomplete context their flags stay off.
    out->contextFlags = kContextAmd64 | kContextControl | (complete ? kContextInteger | kContextSegments : 0);
    // CSGSFS packs cs, gs, fs and (since Linux 4.8) ss into one word.
    const auto segments = static_cast<uint64_t>(r[REG_CSGSFS]);
    // The four selectors are 16 bits each, from the lowest up: 0x002B000000000033 gives cs 0x33,
    // gs and fs 0, and ss 0x2B.
    out->cs = static_cast<uint16_t>(segments);
    out->gs = static_cast<uint16_t>(segments >> 16);
    out->fs = static_cast<uint16_t>(segments >> 32);
    out->ss = static_cast<uint16_t>(segments >> 48);
    out->eflags = static_cast<uint32_t>(r[REG_EFL]);
    out->rax = static_cast<uint64_t>(r[REG_RAX]);
    out->rcx = static_cast<uint64_t>(r[REG_RCX]);
    out->rdx = static_cast<uint64_t>(r[REG_RDX]);
    out->rbx = static_cast<uint64_t>(r[REG_RBX]);
    out->rsp = static_cast<uint64_t>(r[REG_RSP]);
    out->rbp = static_cast<uint64_t>(r[REG_RBP]);
    out->rsi = static_cast<uint64_t>(r[REG_RSI]);
    out->rdi = static_cast<uint64_t>(r[REG_RDI]);
    out->r8 = static_cast<uint64_t>(r[REG_R8]);
    out->r9 = static_cast<uint64_t>(r[REG_R9]);
    out->r10 = static_cast<uint64_t>(r[REG_R10]);
    out->r11 = static_cast<uint64_t>(r[REG_R11]);
    out->r12 = static_cast<uint64_t>(r[REG_R12]);
    out->r13 = static_cast<uint64_t>(r[REG_R13]);
    out->r14 = static_cast<uint64_t>(r[REG_R14]);
    out->r15 = static_cast<uint64_t>(r[REG_R15]);
    out->rip = static_cast<uint64_t>(r[REG_RIP]);
    // The pointer may be null when no floating-point state was saved; the flag then stays off and
    // the area stays zero.
    if (uc.uc_mcontext.fpregs != nullptr)
    {
        out->contextFlags |= kContextFloatingPoint;
        out->mxCsr = uc.uc_mcontext.fpregs->mxcsr;
        // On x86-64 the structure has the layout of the 512-byte FXSAVE image, so it is copied
        // whole; mxcsr ends up in the context twice, here and in its own field.
        const auto* image = reinterpret_cast<const uint8_t*>(uc.uc_mcontext.fpregs);
        for (size_t i = 0; i < sizeof out->fltSave; ++i)
            out->fltSave[i] = image[i];
    }
}

void FillSystemInfo(const SMinidumpSystem& system, uint32_t csdVersionRva, MDRawSystemInfo* out)
{
    Zero(out);
    out->processorArchitecture = kProcessorAmd64;
    // The field has 8 bits: without the limit 300 processors would be recorded as 44.
    out->numberOfProcessors = static_cast<uint8_t>(system.processorCount > 255 ? 255 : system.processorCount);
    out->majorVersion = system.kernelMajor;
    out->minorVersion = system.kernelMinor;
    out->buildNumber = system.kernelBuild;
    out->platformId = kPlatformLinux;
    out->csdVersionRva = csdVersionRva;
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    if (__get_cpuid(0, &eax, &ebx, &ecx, &edx) != 0)
    {
        // Leaf 0 spells the vendor's twelve letters in the order ebx, edx, ecx. Without cpuid
        // support for a leaf its fields stay zero.
        out->vendorId[0] = ebx;
        out->vendorId[1] = edx;
        out->vendorId[2] = ecx;
    }
    if (__get_cpuid(1, &eax, &ebx, &ecx, &edx) != 0)
    {
        out->versionInformation = eax;
        out->featureInformation = edx;
        // Bits 8 to 11 are the base family, and the low 16 bits carry family, model and stepping:
        // an eax of 0x000906EA gives level 6 and revision 0x06EA.
        out->processorLevel = static_cast<uint16_t>((eax >> 8) & 0xF);
        out->processorRevision = static_cast<uint16_t>(eax & 0xFFFF);
    }
}

// The text must not be null and must end in a NUL.
size_t TextLength(const char* text)
{
    size_t length = 0;
    while (text[length] != '\0')
        ++length;
    return length;
}

// A size of 0 stands for no memory to keep; the callers then copy nothing and list no range.
struct SMemoryRange
{
    uint64_t start = 0;
    uint64_t size = 0;
};

SMemoryRange StackRange(uint64_t stackPointer, const CProcessMaps& maps)
{
    const SMemoryMapping* mapping = maps.Find(stackPointer);
    if (mapping == nullptr)
        return {};
    // Clamped to the mapping: with the pointer 64 bytes above the mapping's start, the full
    // 128-byte red zone would begin outside it, so the range begins at the start.
    const uint64_t start = stackPointer - kRedZone >= mapping->start ? stackPointer - kRedZone : mapping->start;
    // The limit counts from start, so the red zone is part of it: with 1 MiB of stack above the
    // pointer, 256 KiB are kept, 128 bytes of them below the pointer.
    const uint64_t end = mapping->end - start > kMaxStackBytes ? start + kMaxStackBytes : mapping->end;
    return {start, end - start};
}

// After a jump through a null pointer the instruction pointer usually lies in no mapping, and the
// range is empty.
SMemoryRange CodeRange(uint64_t instruction, const CProcessMaps& maps)
{
    const SMemoryMapping* mapping = maps.Find(instruction);
    if (mapping == nullptr || !mapping->readable)
        return {};
    // Comparing distances instead of shifted addresses avoids wrapping at either end. For 0x1010
    // in a mapping from 0x1000 to 0x3000 the range is 0x1000 to 0x1110, 272 bytes.
    const uint64_t start =
        instruction - mapping->start > kCodeBytesAround ? instruction - kCodeBytesAround : mapping->start;
    const uint64_t end = mapping->end - instruction > kCodeBytesAround ? instruction + kCodeBytesAround : mapping->end;
    return {start, end - start};
}

// One thread as the dump holds it: its context and its stack, written into the file.
struct SDumpedThread
{
    uint32_t threadId;
    MDLocationDescriptor context;
    MDMemoryDescriptor stack;
};

// Stores the context and then the stack that its rsp points into. An rsp outside every mapping
// gives a stack of size 0, and the thread is still listed with its registers.
SDumpedThread WriteThread(CDumpFile& file, pid_t threadId, const ucontext_t& registers, bool complete,
                          const CProcessMaps& maps)
{
    MDRawContextAMD64 context;
    FillContext(registers, complete, &context);
    const uint32_t contextRva = file.Reserve(sizeof context);
    file.WriteAt(contextRva, context);
    const SMemoryRange stack = StackRange(context.rsp, maps);
    const uint32_t stackRva = file.Reserve(stack.size);
    file.CopyMemoryAt(stackRva, stack.start, stack.size);
    return {static_cast<uint32_t>(threadId), {sizeof context, contextRva},
            {stack.start, {static_cast<uint32_t>(stack.size), stackRva}}};
}

} // namespace

// event.context must not be null. fd stays open, and false means that a write failed and the file
// is incomplete.
bool WriteMinidump(int fd, const SCrashEvent& event, const CThreadSnapshot& others, const CProcessMaps& maps,
                   const SMinidumpSystem& system)
{
    CDumpFile file(fd);
    // The first reservation, so the header lies at offset 0, where readers look for it.
    const uint32_t headerRva = file.Reserve(sizeof(MDRawHeader));
    const uint32_t directoryRva = file.Reserve(kStreamCount * sizeof(MDRawDirectory));
    MDRawDirectory directory[kStreamCount];
    uint32_t streams = 0;
    auto addStream = [&](uint32_t type, uint32_t rva, size_t size) {
        directory[streams++] = {type, {static_cast<uint32_t>(size), rva}};
    };

    // The crashing thread first: its context is the exception's as well.
    static SDumpedThread threads[CThreadSnapshot::kMaxThreads + 1];
    uint32_t threadCount = 0;
    // Must stay at index 0: the exception stream takes its context from there.
    threads[threadCount++] = WriteThread(file, event.threadId, *event.context, true, maps);
    for (size_t i = 0; i < others.Count(); ++i)
    {
        const SThreadContext& other = others.Thread(i);
        threads[threadCount++] = WriteThread(file, other.threadId, other.context, other.complete, maps);
    }
    const auto instruction = static_cast<uint64_t>(event.context->uc_mcontext.gregs[REG_RIP]);
    const SMemoryRange code = CodeRange(instruction, maps);
    const uint32_t codeRva = file.Reserve(code.size);
    file.CopyMemoryAt(codeRva, code.start, code.size);

    {
        // The string goes first because the record holds its offset.
        const uint32_t csdRva = file.WriteString(system.kernelVersion, TextLength(system.kernelVersion));
        MDRawSystemInfo info;
        FillSystemInfo(system, csdRva, &info);
        const uint32_t rva = file.Reserve(sizeof info);
        file.WriteAt(rva, info);
        addStream(kSystemInfoStream, rva, sizeof info);
    }
    {
        // A list is a 32-bit count with the records right behind it, unpadded: three threads take
        // 4 + 3 * 48 = 148 bytes.
        const size_t size = sizeof threadCount + threadCount * sizeof(MDRawThread);
        const uint32_t rva = file.Reserve(size);
        file.WriteAt(rva, threadCount);
        for (uint32_t i = 0; i < threadCount; ++i)
        {
            MDRawThread thread;
            Zero(&thread);
            thread.threadId = threads[i].threadId;
            thread.stack = threads[i].stack;
            thread.threadContext = threads[i].context;
            file.WriteAt(static_cast<uint32_t>(rva + sizeof threadCount + i * sizeof thread), thread);
        }
        addStream(kThreadListStream, rva, size);
    }
    {
        const auto count = static_cast<uint32_t>(maps.ModuleCount());
        const size_t size = sizeof count + count * sizeof(MDRawModule);
        // The whole list is reserved before the loop, so the names and build ids reserved inside
        // it land behind the list and the records stay contiguous. Record 2 goes to rva + 4 + 216.
        const uint32_t rva = file.Reserve(size);
        file.WriteAt(rva, count);
        for (uint32_t i = 0; i < count; ++i)
        {
            const SLoadedModule& loaded = maps.Module(i);
            MDRawModule module;
            Zero(&module);
            module.baseOfImage = loaded.base;
            module.sizeOfImage = static_cast<uint32_t>(loaded.size);
            module.moduleNameRva = file.WriteString(loaded.path, loaded.pathLength);
            // The record is the signature followed by the raw build id: a 20-byte id gives 24
            // bytes, and a module without one keeps the signature alone.
            const uint32_t cvSize = static_cast<uint32_t>(sizeof kCvSignatureElf + loaded.buildIdLength);
            const uint32_t cvRva = file.Reserve(cvSize);
            file.WriteAt(cvRva, kCvSignatureElf);
            file.WriteAt(cvRva + sizeof kCvSignatureElf, loaded.buildId, loaded.buildIdLength);
            module.cvRecord = {cvSize, cvRva};
            file.WriteAt(static_cast<uint32_t>(rva + sizeof count + i * sizeof module), module);
        }
        addStream(kModuleListStream, rva, size);
    }
    {
        // Room for the stacks of the crashing thread and kMaxThreads others, and for the code
        // range.
        static MDMemoryDescriptor ranges[CThreadSnapshot::kMaxThreads + 2];
        uint32_t count = 0;
        // The descriptors point to the bytes WriteThread already stored, so no stack is written
        // twice; empty ones are left out.
        for (uint32_t i = 0; i < threadCount; ++i)
            if (threads[i].stack.memory.dataSize != 0)
                ranges[count++] = threads[i].stack;
        if (code.size != 0)
            ranges[count++] = {code.start, {static_cast<uint32_t>(code.size), codeRva}};
        const size_t size = sizeof count + count * sizeof(MDMemoryDescriptor);
        const uint32_t rva = file.Reserve(size);
        file.WriteAt(rva, count);
        file.WriteAt(rva + sizeof count, ranges, count * sizeof(MDMemoryDescriptor));
        addStream(kMemoryListStream, rva, size);
    }
    {
        MDRawExceptionStream exception;
        Zero(&exception);
        exception.threadId = static_cast<uint32_t>(event.threadId);
        // Breakpad's Linux form: the signal as the code, si_code as the flags.
        exception.exceptionRecord.exceptionCode = static_cast<uint32_t>(event.signal != 0 ? event.signal : SIGABRT);
        exception.exceptionRecord.exceptionFlags = static_cast<uint32_t>(event.signalCode);
        // Signal 0 stands for a crash reported without a signal: it is recorded as SIGABRT, and
        // with no fault address to give, the instruction pointer takes its place.
        exception.exceptionRecord.exceptionAddress = event.signal != 0 ? event.faultAddress : instruction;
        exception.threadContext = threads[0].context;
        const uint32_t rva = file.Reserve(sizeof exception);
        file.WriteAt(rva, exception);
        addStream(kExceptionStream, rva, sizeof exception);
    }
    {
        const uint32_t rva = file.Reserve(maps.TextLength());
        file.WriteAt(rva, maps.Text(), maps.TextLength());
        addStream(kLinuxMapsStream, rva, maps.TextLength());
    }
    {
        // The process id, for the debuggers that look for it here rather than in the status.
        MDRawMiscInfo misc;
        Zero(&misc);
        misc.sizeOfInfo = sizeof misc;
        // Declares the process id as the one valid field; the process times stay zero.
        misc.flags1 = kMiscProcessId;
        misc.processId = static_cast<uint32_t>(getpid());
        const uint32_t rva = file.Reserve(sizeof misc);
        file.WriteAt(rva, misc);
        addStream(kMiscInfoStream, rva, sizeof misc);
    }
    {
        static char status[kMaxProcStatus];
        // Starts at 0, so if the read sets no length the stream is empty and the dump goes on.
        size_t length = 0;
        ReadFileSignalSafe("/proc/self/status", status, sizeof status, &length);
        const uint32_t rva = file.Reserve(length);
        file.WriteAt(rva, status, length);
        addStream(kLinuxProcStatusStream, rva, length);
    }

    file.WriteAt(directoryRva, directory, streams * sizeof(MDRawDirectory));
    // Written last: if the dump is cut short before this, the start of a new file has no signature
    // and does not pass for a complete dump.
    MDRawHeader header;
    Zero(&header);
    header.signature = kSignature;
    header.version = kVersion;
    header.streamCount = streams;
    header.streamDirectoryRva = directoryRva;
    header.timeDateStamp = static_cast<uint32_t>(time(nullptr));
    file.WriteAt(headerRva, header);
    return !file.HasFailed();
}
