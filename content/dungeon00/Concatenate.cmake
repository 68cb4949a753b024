# cmake -DOUT=file -DPARTS="a;b;c" -P Concatenate.cmake: writes the parts one after another.
file(WRITE "${OUT}" "")
foreach(part IN LISTS PARTS)
  file(READ "${part}" text)
  file(APPEND "${OUT}" "${text}")
endforeach()
