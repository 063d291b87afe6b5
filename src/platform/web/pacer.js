// The web backend's pacer: shows the game's pictures and ends its sleeps on the browser's
// animation frames. The link puts this file before the program (--pre-js).
//
// A page copy only marks the picture as new; an animation frame puts it on the canvas, so the
// canvas changes in step with the display and at most once per display frame. Only the rows that
// changed since the canvas was last drawn are put on it, and a picture equal to the one on view
// is not drawn at all; it still counts as shown, on the same frame. A sleep that
// follows a page copy ends on the first animation frame that reaches its deadline, counted from
// the animation frame that started the game's frame rather than from the moment the game read
// its clock, and less a little for rounding to milliseconds: a frame of 1/30 s takes exactly two
// frames of a 60 Hz display (four at 120 Hz), and never less than 1/30 s at any rate. A timer
// stands in for a tab that gets no animation frames. A sleep with nothing new on view and no input
// since the last one is a screen waiting for the player: it ends at the player's next input, or
// after a second at the latest, instead of waking the page every millisecond.
function wedgoraPacer() {
  'use strict';
  return {
    picture: null, // the newest page copy until it is shown: {address, width, height, first, end}
    image: null, // an ImageData over the program's canvas copy (its memory may move as it grows)
    context: null, // the canvas's 2D context
    frameAsked: false, // an animation frame is on its way
    lastFrame: 0, // the time stamp of the last animation frame
    interval: 1000 / 60, // the display's frame time, learnt from consecutive frames
    sleeper: null, // the sleep in progress: {deadline, idle, timer, resolve}
    lag: 0, // how long after its animation frame the game last went on

    askFrame() {
      if (this.frameAsked) return;
      this.frameAsked = true;
      requestAnimationFrame((time) => this.frame(time));
    },

    frame(time) {
      this.frameAsked = false;
      const gap = time - this.lastFrame;
      if (gap > 2 && gap < this.interval * 1.5) this.interval += (gap - this.interval) / 8;
      this.lastFrame = time;
      // During play the newest picture waits for the frame that ends the game's sleep, so that
      // a frame of the game has two display frames to be drawn in, and pictures keep an even pace.
      const sleeper = this.sleeper;
      const due = sleeper && !sleeper.idle && time >= sleeper.deadline - 1.5;
      if (this.picture && (due || !sleeper || sleeper.idle)) {
        const { address, width, height, first, end } = this.picture;
        this.picture = null;
        if (end > first) this.draw(address, width, height, first, end);
        // The journeys count shown pictures to wait for the game without guessing at time.
        Module['framesShown'] = (Module['framesShown'] || 0) + 1;
        if (Module['onPicture']) Module['onPicture'](time);
      }
      if (due) {
        this.wake(time);
      } else if (sleeper && !sleeper.idle) {
        this.askFrame();
      }
    },

    // Rows [first, end) of the picture changed since the last one handed over.
    show(address, width, height, first, end) {
      const waiting = this.picture;
      if (waiting && waiting.end > waiting.first) {
        // The canvas has not taken the rows that changed in the picture before this one.
        if (end > first) {
          first = Math.min(first, waiting.first);
          end = Math.max(end, waiting.end);
        } else {
          ({ first, end } = waiting);
        }
      }
      this.picture = { address, width, height, first, end };
      this.askFrame();
    },

    draw(address, width, height, first, end) {
      const data = this.image && this.image.data;
      if (!data || data.buffer !== HEAPU8.buffer || data.byteOffset !== address ||
          this.image.width !== width || this.image.height !== height) {
        const pixels = new Uint8ClampedArray(HEAPU8.buffer, address, width * height * 4);
        this.image = new ImageData(pixels, width, height);
      }
      const canvas = Module['canvas'];
      if (!this.context || this.context.canvas !== canvas) this.context = canvas.getContext('2d');
      this.context.putImageData(this.image, 0, 0, 0, first, width, end - first);
    },

    sleep(ms, idle, resolve) {
      const sleeper = { deadline: performance.now() + ms - this.lag, idle, resolve, timer: 0 };
      this.sleeper = sleeper;
      if (idle) {
        sleeper.timer = setTimeout(() => this.wake(), 1000);
      } else {
        this.askFrame();
        sleeper.timer = setTimeout(() => this.wake(), ms + 4 * this.interval);
      }
    },

    // `frameTime`: the animation frame that ends the sleep, if one does.
    wake(frameTime) {
      const sleeper = this.sleeper;
      if (!sleeper) return;
      this.sleeper = null;
      clearTimeout(sleeper.timer);
      // Never from inside the program (an input handler of it, say): once the current call
      // into it has returned.
      queueMicrotask(() => {
        this.lag = frameTime === undefined ? 0 : Math.max(0, performance.now() - frameTime);
        sleeper.resolve();
      });
    },

    // Something the game may be waiting for happened: a screen waiting for the player goes on.
    input() {
      if (this.sleeper && this.sleeper.idle) this.wake();
    },
  };
}
