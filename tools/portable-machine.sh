# shellcheck shell=bash
# Sourced by the portable tarball's build and check: what each machine it is
# built for is called by Debian and in an ELF header.
#   portable_machine MACHINE     sets debian_arch and elf_machine (x86_64, aarch64)
#   elf_machine_of FILE          prints an ELF file's e_machine
portable_machine() {
  case $1 in
    x86_64) debian_arch=amd64 elf_machine=62 ;;
    aarch64) debian_arch=arm64 elf_machine=183 ;;
    *)
      echo "FAIL: no portable build for $1 (x86_64 or aarch64)" >&2
      exit 1
      ;;
  esac
}

# Both machines are little-endian, as is the header's field then.
elf_machine_of() { od -An -tu2 -j18 -N2 "$1" | tr -d ' '; }
