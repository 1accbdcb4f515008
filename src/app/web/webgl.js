// Linked as a JS library (--js-library) over emscripten's own glBufferSubData: WebGL 2 reads a
// length of 0 as "up to the end of the heap", so SDL's upload of an empty vertex batch (a frame
// with nothing new to draw) raised a "buffer overflow" warning each time. Nothing to upload is
// nothing to do. SDL reaches it through its emscripten_ name (SDL_GL_GetProcAddress).
function kenoBufferSubData(target, offset, size, data) {
  if (!size) return;
  if (GL.currentContext.version >= 2) {
    GLctx.bufferSubData(target, offset, HEAPU8, data, size);
    return;
  }
  GLctx.bufferSubData(target, offset, HEAPU8.subarray(data, data + size));
}
mergeInto(LibraryManager.library, {
  glBufferSubData: kenoBufferSubData,
  emscripten_glBufferSubData: kenoBufferSubData,
});
