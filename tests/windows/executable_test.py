"""vantel.exe as Windows sees it before running it: a 64-bit windowed program that needs no DLL
beside it, with its icon, version information and manifest."""

import os
import struct
import unittest

from xharness import BUILD_DIR

# DLLs that every Windows installation has. Anything else would have to ship beside the game.
SYSTEM_DLLS = {
    "advapi32.dll", "gdi32.dll", "imm32.dll", "kernel32.dll", "msvcrt.dll", "ole32.dll",
    "oleaut32.dll", "setupapi.dll", "shell32.dll", "user32.dll", "version.dll", "winmm.dll",
}
RT_ICON, RT_GROUP_ICON, RT_VERSION, RT_MANIFEST = 3, 14, 16, 24
IMAGE_FILE_MACHINE_AMD64 = 0x8664
IMAGE_SUBSYSTEM_WINDOWS_GUI = 2


class PortableExecutable:
    """The few parts of a PE32+ file the test reads: machine, subsystem, imports, resources."""

    def __init__(self, path):
        with open(path, "rb") as f:
            self.data = f.read()
        pe = struct.unpack_from("<I", self.data, 0x3C)[0]
        if self.data[pe:pe + 4] != b"PE\0\0":
            raise ValueError(f"{path} is not a PE file")
        self.machine, sections, _, _, _, optional_size, _ = struct.unpack_from(
            "<HHIIIHH", self.data, pe + 4)
        optional = pe + 24
        magic = struct.unpack_from("<H", self.data, optional)[0]
        if magic != 0x20B:
            raise ValueError(f"{path} is not a 64-bit (PE32+) file")
        self.subsystem = struct.unpack_from("<H", self.data, optional + 68)[0]
        directories = optional + 112
        self.imports_rva = struct.unpack_from("<I", self.data, directories + 8)[0]
        self.resources_rva = struct.unpack_from("<I", self.data, directories + 16)[0]
        table = optional + optional_size
        self.sections = [struct.unpack_from("<IIII", self.data, table + 40 * i + 8)
                         for i in range(sections)]

    def offset(self, rva):
        for size, address, raw_size, raw in self.sections:
            if address <= rva < address + max(size, raw_size):
                return rva - address + raw
        raise ValueError(f"address {rva:#x} is in no section")

    def string(self, rva):
        start = self.offset(rva)
        return self.data[start:self.data.index(b"\0", start)].decode("ascii")

    def imported_dlls(self):
        dlls, at = [], self.offset(self.imports_rva)
        while True:
            lookup, _, _, name, thunks = struct.unpack_from("<IIIII", self.data, at)
            if not (lookup or name or thunks):
                return dlls
            dlls.append(self.string(name))
            at += 20

    def resource_types(self):
        """The numbered resource types (the first level of the resource tree)."""
        root = self.offset(self.resources_rva)
        named, numbered = struct.unpack_from("<HH", self.data, root + 12)
        entries = root + 16 + 8 * named
        return {struct.unpack_from("<I", self.data, entries + 8 * i)[0] for i in range(numbered)}


class ExecutableTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.path = os.path.join(BUILD_DIR, "vantel.exe")
        cls.exe = PortableExecutable(cls.path)

    def test_is_a_64_bit_windowed_program(self):
        self.assertEqual(self.exe.machine, IMAGE_FILE_MACHINE_AMD64)
        # A console program would open a console window beside the game on a double-click.
        self.assertEqual(self.exe.subsystem, IMAGE_SUBSYSTEM_WINDOWS_GUI)

    def test_needs_only_dlls_every_windows_has(self):
        dlls = {name.lower() for name in self.exe.imported_dlls()}
        self.assertIn("kernel32.dll", dlls)
        self.assertEqual(dlls - SYSTEM_DLLS, set(), "DLLs that would have to ship with the game")

    def test_carries_its_icon_version_and_manifest(self):
        self.assertLessEqual({RT_ICON, RT_GROUP_ICON, RT_VERSION, RT_MANIFEST},
                             self.exe.resource_types())
        # The version block names the game in UTF-16, as Explorer's properties show it.
        self.assertIn("ProductName\0\0Vantel".encode("utf-16-le"), self.exe.data)
        self.assertIn(b"<dpiAwareness", self.exe.data)


if __name__ == "__main__":
    unittest.main()
