# Writes the page's service worker:
#   cmake -DPAGE=DIR -DFILES=a;b;... -DTEMPLATE=sw.js.in -P web_offline.cmake
# Its cache holds the page's FILES (relative to DIR), and is named after
# their contents, so that each new build replaces the last one's.
string(REPLACE "," ";" files "${FILES}")
set(hashes "")
set(list "'./'")
foreach(file ${files})
  file(SHA256 ${PAGE}/${file} hash)
  string(APPEND hashes "${file} ${hash}\n")
  string(APPEND list ", '${file}'")
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING ${version} 0 16 PAGE_VERSION)
set(PAGE_FILES ${list})
configure_file(${TEMPLATE} ${PAGE}/sw.js @ONLY)
