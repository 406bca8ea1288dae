# Checks that the Windows icon file ICO holds exactly one image, the
# application's PNG picture PNG, as a 128 x 128 32-bit entry. Rebuild the icon
# file after changing the picture:
#   python3 -c 'import struct,sys; p=open(sys.argv[1],"rb").read(); sys.stdout.buffer.write(struct.pack("<3H4B2H2I",0,1,1,128,128,0,0,1,32,len(p),22)+p)' \
#     designer/resources/searchbox-designer.png > packaging/windows/searchbox-designer.ico
file(READ ${ICO} ico HEX)
file(READ ${PNG} png HEX)
file(SIZE ${PNG} png_size)

set(size_le "")
foreach(shift 0 8 16 24)
  math(EXPR byte "(${png_size} >> ${shift}) & 255" OUTPUT_FORMAT HEXADECIMAL)
  string(SUBSTRING "${byte}" 2 -1 byte)
  string(LENGTH "${byte}" length)
  if(length EQUAL 1)
    set(byte "0${byte}")
  endif()
  string(APPEND size_le "${byte}")
endforeach()

# Header: reserved, type 1 (icon), one image; entry: 128 x 128, no palette,
# one plane, 32 bits per pixel, the image's size and its offset (22).
set(expected "000001000100" "80800000" "0100" "2000" "${size_le}" "16000000" "${png}")
string(CONCAT expected ${expected})
if(NOT ico STREQUAL expected)
  message(FATAL_ERROR "${ICO} is not the icon file of ${PNG}; rebuild it as this script's comment says")
endif()
