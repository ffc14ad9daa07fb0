// The alarm as the page makes it heard and seen: the two tones, the flash of the control
// concerned and the balloon that says why. What sounds, what flashes and what the balloon says
// come from the core's replies.
'use strict';

const TumanikaAlarm = (() => {
  // The alarm's two tones: 400 Hz for 30 ms, then 800 Hz for 40 ms.
  const kTones = [{ hertz: 400, seconds: 0.03 }, { hertz: 800, seconds: 0.04 }];
  const kVolume = 0.08;
  const kBalloonShownMs = 5000;
  const kBalloonGapPx = 4;
  let audio = null;
  let balloonTimer = 0;

  // Browsers let a page sound only after the user's first gesture: the context is made then.
  function wakeSound() {
    if (!audio && window.AudioContext) {
      audio = new AudioContext();
    }
    if (audio && audio.state === 'suspended') {
      audio.resume();
    }
  }

  function sound(count) {
    if (!audio || count <= 0) {
      return;
    }
    let at = audio.currentTime;
    for (let i = 0; i < count; ++i) {
      for (const tone of kTones) {
        const oscillator = audio.createOscillator();
        const gain = audio.createGain();
        oscillator.type = 'square';
        oscillator.frequency.value = tone.hertz;
        gain.gain.value = kVolume;
        oscillator.connect(gain).connect(audio.destination);
        oscillator.start(at);
        oscillator.stop(at + tone.seconds);
        at += tone.seconds;
      }
    }
  }

  function flash(elements) {
    for (const element of elements) {
      element.classList.remove('flash');
      void element.offsetWidth; // a flash running already starts again
      element.classList.add('flash');
    }
  }

  // The balloon stands below the window, under its control, so that it covers none of the
  // window's controls; where the screen has no room below, above the window. It takes no click
  // either (pointer-events: none).
  function showBalloon(balloon, anchor, windowElement, text) {
    balloon.textContent = text;
    balloon.hidden = false;
    const box = anchor.getBoundingClientRect();
    const frame = windowElement.getBoundingClientRect();
    const height = balloon.offsetHeight;
    const width = balloon.offsetWidth;
    const below = frame.bottom + kBalloonGapPx;
    const top = below + height <= window.innerHeight ? below : frame.top - kBalloonGapPx - height;
    const left = Math.max(0, Math.min(box.left, window.innerWidth - width));
    balloon.style.top = `${Math.max(0, top) + window.scrollY}px`;
    balloon.style.left = `${left + window.scrollX}px`;
    clearTimeout(balloonTimer);
    balloonTimer = setTimeout(() => hideBalloon(balloon), kBalloonShownMs);
  }

  function hideBalloon(balloon) {
    clearTimeout(balloonTimer);
    balloon.hidden = true;
    balloon.textContent = '';
  }

  return { wakeSound, sound, flash, showBalloon, hideBalloon };
})();
